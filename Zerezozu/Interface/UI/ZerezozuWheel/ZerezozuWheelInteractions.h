#pragma once

#include "ZerezozuCore/Option.h"

#include <QVariant>
#include <functional>
#include <optional>

// The callbacks between a wheel and its screen. Every field has a default; a default-made value
// is "the default interactions": no reset trigger, no title action, every spin allowed, and
// nothing told. All are called on the main thread by the wheel and the theme layout.
struct ZerezozuWheelInteractions {
    // Handed to the wheel: any change of its value (a new UUID text, say) resets the wheel;
    // null for none.
    QVariant resetTrigger;
    // The title of a theme layout was tapped; none: the title is not interactive.
    std::function<void()> onTitleTap;
    // Asked before every spin; false cancels it.
    std::function<bool()> shouldSpin = [] { return true; };
    // A spin started.
    std::function<void()> onSpin = [] {};
    // The spin ended, with the winner (none when nothing won) and the final rotation in
    // radians.
    std::function<void(const std::optional<ZerezozuCore::Option> &, double)> onSpinEnd =
        [](const std::optional<ZerezozuCore::Option> &, double) {};
    std::function<void(const ZerezozuCore::Option &)> onSliceTap =
        [](const ZerezozuCore::Option &) {};
    // The option under the pointer changed during a spin.
    std::function<void(const std::optional<ZerezozuCore::Option> &)> onResultChange =
        [](const std::optional<ZerezozuCore::Option> &) {};
    // A spin was asked for while no option can win.
    std::function<void()> onNoEnabledItems = [] {};
};
