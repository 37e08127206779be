/*
 * Evaluates a wheel motion at a given moment and builds the presets the wheel moves with, each a
 * curve paired with its duration in seconds.
 */
#include "Packages/SpinWheel/Sources/Animation/WheelAnimation.h"

#include "Packages/SpinWheel/Sources/Animation/SpinDuration.h"

namespace SpinWheel {

double WheelAnimation::valueAt(double from, double to, double elapsed) const {
    // Returning here for a duration of 0 keeps the division below away from zero, and a finished
    // motion gives `to` itself, free of rounding.
    if (isFinishedAt(elapsed))
        return to;
    return from + (to - from) * curve.value(elapsed / duration);
}

WheelAnimation WheelAnimation::spin(double duration) {
    return {AnimationCurve::timingCurve(0, 0.85, 0.1, 1), sanitizedSpinDuration(duration)};
}

WheelAnimation WheelAnimation::stop() {
    return {AnimationCurve::easeOut(), 0.2};
}

WheelAnimation WheelAnimation::dragFollow() {
    return {AnimationCurve::linear(), 0.05};
}

WheelAnimation WheelAnimation::immediate() {
    return {AnimationCurve::linear(), 0};
}

WheelAnimation WheelAnimation::pressGrow(double duration) {
    return {AnimationCurve::easeOut(), duration};
}

WheelAnimation WheelAnimation::pressRelease() {
    const AnimationCurve spring = AnimationCurve::spring(0.3, 1);
    return {spring, spring.settlingTime()};
}

} // namespace SpinWheel
