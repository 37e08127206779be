/*
 * Turns touches into wheel rotation through pure functions and DragUnwrap, which remembers the
 * previous angle and the whole turns added so far. For a drag, screenAngle supplies the angle for
 * DragUnwrap::update, and the resulting baseAngle enters dragRotation. For a release,
 * angularVelocity yields the omega that flingSpin turns into a distance and a time.
 */
#include "Packages/SpinWheel/Sources/Engine/WheelGestureMath.h"

#include "Packages/SpinWheel/Sources/Engine/SpinWheelConstants.h"

#include <cmath>
#include <numbers>

namespace SpinWheel::WheelGestureMath {
namespace {

constexpr double pi = std::numbers::pi;
// Where the unwrap looks for a crossing: a finger this far round towards 9 o'clock (0.9π)
// that shows up below 0 next has crossed the line.
constexpr double crossingAngle = 0.9 * pi;

QPointF centreOf(QSizeF wheelSize) {
    return QPointF(wheelSize.width() / 2, wheelSize.height() / 2);
}

} // namespace

double screenAngle(QPointF point, QSizeF wheelSize) {
    const QPointF offset = point - centreOf(wheelSize);
    return std::atan2(offset.y(), offset.x());
}

void DragUnwrap::update(double angle) {
    // Going from 3.0 to −3.0 adds 2π, so a drag begun at 3.0 has turned 2π − 6.0 ≈ 0.28, not −6.0.
    if (lastAngle >= crossingAngle && angle < 0)
        baseAngle += 2 * pi;
    else if (angle >= crossingAngle && lastAngle < 0)
        baseAngle -= 2 * pi;
    // Stored last, since both tests above need the previous angle.
    lastAngle = angle;
}

double dragRotation(double startRotation, double baseAngle, double startAngle, double angle) {
    return startRotation + (baseAngle + (angle - startAngle));
}

// Not wrapped: the top of the screen (−π/2) at rotation 0 gives 2π, which sliceIndexAt folds back
// to 0.
double wheelAngleAt(double screenAngle, double rotation) {
    return 1.5 * pi - (screenAngle - rotation);
}

bool isTap(double distance, double elapsed) {
    return distance < SpinWheelConstants::minimumDragDistance &&
           elapsed < SpinWheelConstants::maxTapDuration;
}

std::optional<AngularVelocity> angularVelocity(QPointF location, QPointF predictedEndLocation,
                                               QSizeF wheelSize) {
    const QPointF position = location - centreOf(wheelSize);
    const double radiusSquared = position.x() * position.x() + position.y() * position.y();
    // Written negated so that a NaN radius is rejected along with zero, before the division below.
    if (!(radiusSquared > 0))
        return std::nullopt;
    const QPointF velocity = (predictedEndLocation - location) * 4;
    // Cross product over r²: position (100, 0) with velocity (0, 200) gives 20000 / 10000 = 2
    // rad/s.
    const double omega =
        (position.x() * velocity.y() - velocity.x() * position.y()) / radiusSquared;
    return AngularVelocity{position, velocity, std::sqrt(radiusSquared), omega};
}

std::optional<FlingSpin> flingSpin(double omega) {
    if (!(std::fabs(omega) > SpinWheelConstants::minimumAngularVelocity))
        return std::nullopt;
    // Braking evenly to rest averages half of omega: at 6 rad/s, a deceleration of 2 would take 3
    // s and cover 9 rad.
    const double duration = std::fabs(omega / SpinWheelConstants::deceleration);
    return FlingSpin{omega * 0.5 * duration, duration};
}

} // namespace SpinWheel::WheelGestureMath
