/*
 * Traces a slice's rim arc through ScreenArc::add, starting from an empty path so that no line
 * joins the arc to the centre.
 */
#include "Packages/SpinWheel/Sources/Shapes/WheelSliceArcShape.h"

#include "Packages/SpinWheel/Sources/Shapes/ScreenArc.h"

namespace SpinWheel {

QPainterPath WheelSliceArcShape::path(const QRectF &rect) const {
    double radius = ScreenArc::radius(rect) - inset;
    if (!(radius >= 0)) // also when not a number
        radius = 0;
    QPainterPath path;
    ScreenArc::add(path, ScreenArc::centre(rect), radius, startAngle, endAngle);
    return path;
}

} // namespace SpinWheel
