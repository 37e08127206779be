#pragma once

#include "Packages/SpinWheel/Sources/Models/SpinWheelState.h"
#include "Packages/SpinWheel/Sources/Palettes/WheelPalette.h"
#include "Packages/SpinWheel/Sources/Themes/SpinWheelTheme.h"

#include <optional>

namespace SpinWheel {

// How a wheel builds, draws and spins. Every field is public and has no default: callers build
// the configuration from the user's preferences.
struct SpinWheelConfig {
    SpinWheelConfig(bool duplicateItems, bool hideWeights, double spinDuration,
                    bool allowsDragToSpin, WheelPalette palette, SpinWheelTheme theme,
                    double initialRotation, SpinWheelState initialState);

    // Repeat a short item list around the wheel until it has more than 7 slices, unless
    // weights are in use and shown.
    bool duplicateItems;
    // true: equal slices; false: spans follow the weights and, when some weight is not 1,
    // items of weight 0 or less are left off the wheel.
    bool hideWeights;
    // Seconds of a spin started by the spin button or the spin trigger.
    double spinDuration;
    // false: taps, drags and flings on the wheel are ignored.
    bool allowsDragToSpin;
    WheelPalette palette;
    SpinWheelTheme theme;
    // Radians; what a newly made wheel shows.
    double initialRotation;
    SpinWheelState initialState;

    // The arguments of copyWith: each present value replaces its field, each absent one keeps
    // it. Callers name only what they change: config.copyWith({.hideWeights = true}).
    struct Changes {
        std::optional<bool> duplicateItems = std::nullopt;
        std::optional<bool> hideWeights = std::nullopt;
        std::optional<double> spinDuration = std::nullopt;
        std::optional<bool> allowsDragToSpin = std::nullopt;
        std::optional<WheelPalette> palette = std::nullopt;
        std::optional<SpinWheelTheme> theme = std::nullopt;
        std::optional<double> initialRotation = std::nullopt;
        std::optional<SpinWheelState> initialState = std::nullopt;
    };

    SpinWheelConfig copyWith(const Changes &changes) const;
    // An equal copy.
    SpinWheelConfig copyWith() const { return *this; }

    // Field by field, except that palettes and themes compare by id alone: the wheel rebuilds
    // its slices only when this equality says the configuration changed.
    friend bool operator==(const SpinWheelConfig &lhs, const SpinWheelConfig &rhs);
};

} // namespace SpinWheel
