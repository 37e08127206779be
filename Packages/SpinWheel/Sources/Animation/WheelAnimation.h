#pragma once

#include "Packages/SpinWheel/Sources/Animation/AnimationCurve.h"

namespace SpinWheel {

// One animation of a wheel value: a curve and how long it runs, in seconds.
struct WheelAnimation {
    AnimationCurve curve;
    double duration = 0;

    // The value `elapsed` seconds into the animation from `from` to `to`: `to` once the
    // duration has passed (at once for a duration of 0).
    double valueAt(double from, double to, double elapsed) const;
    bool isFinishedAt(double elapsed) const { return !(elapsed < duration); }

    // A spin: fast at first, then a long slow run-out (timing curve (0, 0.85), (0.1, 1)). The
    // duration is sanitised (sanitizedSpinDuration).
    static WheelAnimation spin(double duration);
    // Settling where the wheel is shown after a stop: ease-out over 0.2 s.
    static WheelAnimation stop();
    // Following the finger during a drag: linear over 0.05 s.
    static WheelAnimation dragFollow();
    // Without a visible motion: linear over 0 s (a touch-down freezes the wheel with it).
    static WheelAnimation immediate();
    // The default spin button's arrow growing while held: ease-out over `duration`.
    static WheelAnimation pressGrow(double duration);
    // The arrow springing back on release: response 0.3 s, damping fraction 1, over the
    // spring's settling time.
    static WheelAnimation pressRelease();
};

} // namespace SpinWheel
