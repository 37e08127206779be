#pragma once

#include "Packages/SpinWheel/Sources/Config/SpinWheelConfig.h"

#include <string>

namespace SpinWheelTesting {

inline SpinWheel::SpinWheelTheme theme(std::string id = "plain", double padding = 0) {
    return SpinWheel::SpinWheelTheme(
        std::move(id), std::nullopt,
        [padding](const SpinWheel::SpinWheelContentContext &) { return padding; });
}

// Weights shown, no repetition, dragging allowed, a 4 s spin, at rest at 0.
inline SpinWheel::SpinWheelConfig config(SpinWheel::SpinWheelConfig::Changes changes = {}) {
    return SpinWheel::SpinWheelConfig(false, false, 4.0, true, SpinWheel::WheelPalette::vibrant(),
                                      theme(), 0, SpinWheel::SpinWheelState::idle())
        .copyWith(changes);
}

} // namespace SpinWheelTesting
