/*
 * Draws a slice's starting spoke, turning the angle into a rim point by cosine and sine; with y
 * down, π/2 points straight down.
 */
#include "Packages/SpinWheel/Sources/Shapes/WheelSliceRadialBordersShape.h"

#include "Packages/SpinWheel/Sources/Shapes/ScreenArc.h"

#include <cmath>

namespace SpinWheel {

QPainterPath WheelSliceRadialBordersShape::path(const QRectF &rect) const {
    const QPointF centre = ScreenArc::centre(rect);
    const double radius = ScreenArc::radius(rect);
    QPainterPath path;
    path.moveTo(centre);
    path.lineTo(centre + QPointF(radius * std::cos(startAngle), radius * std::sin(startAngle)));
    return path;
}

} // namespace SpinWheel
