#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>

namespace SpinWheel::WheelGestureMath {

// The screen angle of `point` about the centre of a wheel of `wheelSize`: atan2(dy, dx), in
// (−π, π], growing clockwise on screen, jumping between +π and −π at 9 o'clock.
double screenAngle(QPointF point, QSizeF wheelSize);

// The finger's angle, unwrapped across the 9 o'clock line. `lastAngle` and `baseAngle` carry
// the touch's bookkeeping from one change to the next (both start at 0).
struct DragUnwrap {
    double lastAngle = 0;
    double baseAngle = 0; // whole turns added while crossing ±π

    // Takes the finger's new screen angle: crossing from ≥ 0.9π to below 0 adds a turn, from
    // below 0 to ≥ 0.9π takes one off.
    void update(double angle);
};

// The wheel's rotation while a touch that began at `startAngle` with the wheel at
// `startRotation` is at `angle`, with the unwrap's base turns.
double dragRotation(double startRotation, double baseAngle, double startAngle, double angle);

// The wheel angle (wheel's own frame) under the screen angle `screenAngle` when the wheel is
// turned by `rotation`: 3π/2 − (screenAngle − rotation).
double wheelAngleAt(double screenAngle, double rotation);

// A touch that moved less than minimumDragDistance in less than maxTapDuration (both strict).
bool isTap(double distance, double elapsed);

// The finger's angular velocity about the wheel's centre at a release, with what it came from.
struct AngularVelocity {
    QPointF position; // location − centre
    QPointF velocity; // (predictedEndLocation − location) × 4, points per second
    double radius = 0;
    double omega = 0; // rad/s, positive clockwise on screen
};

// Nothing when the finger is exactly at the centre (its angular velocity counts as 0).
std::optional<AngularVelocity> angularVelocity(QPointF location, QPointF predictedEndLocation,
                                               QSizeF wheelSize);

// The spin a release at `omega` starts: the distance and time of a uniform slow-down to rest at
// the wheel's deceleration. Nothing when |omega| is not above minimumAngularVelocity.
struct FlingSpin {
    double rotation = 0; // radians, signed like omega
    double duration = 0; // seconds
};
std::optional<FlingSpin> flingSpin(double omega);

} // namespace SpinWheel::WheelGestureMath
