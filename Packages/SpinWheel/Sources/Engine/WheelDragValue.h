#pragma once

#include <QPointF>

namespace SpinWheel {

// One moment of a touch on the wheel, in the wheel's own coordinates (points, y down).
struct WheelDragValue {
    QPointF location;
    QPointF startLocation; // where the touch went down
    QPointF translation;   // location − startLocation
    // Where the finger would come to rest if it stopped being pushed now; the gestures take
    // (predictedEndLocation − location) × 4 as the finger's velocity in points per second, so a
    // view that measures a velocity v passes location + v / 4.
    QPointF predictedEndLocation;
    double time = 0; // seconds, on any clock that only moves forward
};

} // namespace SpinWheel
