#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace SpinWheel::ScreenArc {

// The centre of `rect` and the radius of the largest circle centred in it.
QPointF centre(const QRectF &rect);
double radius(const QRectF &rect);

// The sweep from `startAngle` to `endAngle` in the direction of growing angle: the difference
// wrapped into [0, 2π), or a full turn when the angles are a full turn or more apart.
double sweep(double startAngle, double endAngle);

// Adds the arc of `radius` about `centre` from `startAngle` to `endAngle` (screen angles in
// radians: 0 along +x, growing clockwise on screen with y down). With a current point, a
// straight line runs from it to the arc's start; without one, the arc starts a new subpath.
void add(QPainterPath &path, QPointF centre, double radius, double startAngle, double endAngle);

} // namespace SpinWheel::ScreenArc
