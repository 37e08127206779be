#pragma once

#include <QPainterPath>
#include <QRectF>

namespace SpinWheel {

// An open arc along the rim, `inset` points inside the largest circle centred in the rectangle,
// from startAngle to endAngle; meant to be stroked. An inset beyond the radius gives a single
// point at the centre.
struct WheelSliceArcShape {
    double startAngle = 0;
    double endAngle = 0;
    double inset = 0;

    QPainterPath path(const QRectF &rect) const;
};

} // namespace SpinWheel
