#pragma once

namespace SpinWheel {

// The longest spin the wheel runs, in seconds. Far beyond any configured or flung spin, and
// small enough that the spin's animation and its end timer can both hold it exactly.
inline constexpr double maximumSpinDuration = 3600;

// A spin duration the animation and the end timer can use: a negative or non-finite duration
// counts as 0 and a longer one than maximumSpinDuration as that maximum.
double sanitizedSpinDuration(double seconds);

} // namespace SpinWheel
