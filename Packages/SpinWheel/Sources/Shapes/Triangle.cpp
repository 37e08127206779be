/*
 * Traces the pointer triangle clockwise on screen from its tip, closing the path for the left
 * edge.
 */
#include "Packages/SpinWheel/Sources/Shapes/Triangle.h"

namespace SpinWheel {

QPainterPath Triangle::path(const QRectF &rect) const {
    QPainterPath path;
    path.moveTo(rect.center().x(), rect.top());
    path.lineTo(rect.right(), rect.bottom());
    path.lineTo(rect.left(), rect.bottom());
    path.closeSubpath();
    return path;
}

} // namespace SpinWheel
