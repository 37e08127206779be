#pragma once

#include <QPainterPath>
#include <QRectF>

namespace SpinWheel {

// A closed pie wedge from the centre of the rectangle, with the radius of the largest circle
// centred in it, from startAngle to endAngle (screen angles, clockwise on screen).
struct WheelSliceShape {
    double startAngle = 0;
    double endAngle = 0;

    QPainterPath path(const QRectF &rect) const;
};

} // namespace SpinWheel
