#pragma once

#include <cstdint>
#include <numbers>

namespace SpinWheel::SpinWheelConstants {

// The fling's uniform slow-down, rad/s² (negative: against the motion).
inline constexpr double deceleration = -2 * std::numbers::pi;
// A spin must be longer than this, in radians, to have a drawn target; shorter (or equal)
// spins coast to wherever they stop and end without a winner.
inline constexpr double minimumSpinRotation = 4 * std::numbers::pi;
// Whole turns of a spin from the spin button or the spin trigger.
inline constexpr int defaultSpinRotations = 8;
// A touch that moves less than this many points, for less than maxTapDuration, is a tap.
inline constexpr double minimumDragDistance = 10;
inline constexpr double maxTapDuration = 0.15;
// A release spinning slower than this, in rad/s, stops the wheel instead of flinging it.
inline constexpr double minimumAngularVelocity = 1;
// Seconds between the end of a spin's animation and its end being reported.
inline constexpr double animationDelayBuffer = 0.1;
inline constexpr std::uint64_t nanosPerSecond = 1'000'000'000;

} // namespace SpinWheel::SpinWheelConstants
