#pragma once

#include <QPainterPath>
#include <QRectF>

namespace SpinWheel {

// An isosceles triangle that fills the rectangle and points up: the middle of the top edge and
// the two bottom corners. Used as a pointer.
struct Triangle {
    QPainterPath path(const QRectF &rect) const;
};

} // namespace SpinWheel
