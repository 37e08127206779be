/*
 * Builds the wedge from the centre outwards: the current point set first makes ScreenArc::add draw
 * one straight edge, and closing draws the other.
 */
#include "Packages/SpinWheel/Sources/Shapes/WheelSliceShape.h"

#include "Packages/SpinWheel/Sources/Shapes/ScreenArc.h"

namespace SpinWheel {

QPainterPath WheelSliceShape::path(const QRectF &rect) const {
    const QPointF centre = ScreenArc::centre(rect);
    QPainterPath path;
    path.moveTo(centre);
    ScreenArc::add(path, centre, ScreenArc::radius(rect), startAngle, endAngle);
    path.closeSubpath();
    return path;
}

} // namespace SpinWheel
