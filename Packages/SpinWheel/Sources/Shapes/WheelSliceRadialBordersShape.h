#pragma once

#include <QPainterPath>
#include <QRectF>

namespace SpinWheel {

// The radial line from the centre to the rim at startAngle; meant to be stroked. Only the start
// is drawn: stroked for every slice, the start lines draw each boundary between neighbours
// exactly once, since each slice begins where the one before it ends.
struct WheelSliceRadialBordersShape {
    double startAngle = 0;
    double endAngle = 0; // kept with the slice's angles; not part of the path

    QPainterPath path(const QRectF &rect) const;
};

} // namespace SpinWheel
