#include "Packages/SpinWheel/Sources/Shapes/ScreenArc.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace SpinWheel::ScreenArc {
namespace {

constexpr double fullTurn = 2 * std::numbers::pi;

} // namespace

QPointF centre(const QRectF &rect) {
    return rect.center();
}

double radius(const QRectF &rect) {
    return std::min(rect.width(), rect.height()) / 2;
}

double sweep(double startAngle, double endAngle) {
    const double difference = endAngle - startAngle;
    if (difference >= fullTurn)
        return fullTurn;
    if (difference >= 0)
        return difference;
    const double wrapped = std::fmod(difference, fullTurn);
    return wrapped < 0 ? wrapped + fullTurn : wrapped;
}

void add(QPainterPath &path, QPointF centre, double radius, double startAngle, double endAngle) {
    const QRectF bounds(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Qt measures arc angles in degrees counter-clockwise on screen, the other way round.
    const double qtStart = -qRadiansToDegrees(startAngle);
    const double qtSweep = -qRadiansToDegrees(sweep(startAngle, endAngle));
    // The start point is placed here, not by Qt, so that an arc of radius 0 still leaves its
    // one point (Qt draws nothing for an empty rectangle).
    if (path.elementCount() == 0)
        path.moveTo(centre + radius * QPointF(std::cos(startAngle), std::sin(startAngle)));
    path.arcTo(bounds, qtStart, qtSweep);
}

} // namespace SpinWheel::ScreenArc
