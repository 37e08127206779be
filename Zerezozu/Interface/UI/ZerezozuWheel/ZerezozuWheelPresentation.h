#pragma once

#include "Packages/SpinWheel/Sources/Config/SpinWheelConfig.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelDisplayContext.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelSurface.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelTheme.h"
#include "ZerezozuCore/Option.h"

#include <vector>

// What a surface turns into: the texts and counts a theme layout shows, the options that become
// slices (the decision's valid options in order, disabled ones included), the wheel's
// configuration, the theme that frames and draws it, whether the wheel takes touches and the
// caller's callbacks, and whether it sits in the theme's layout or stands bare.
//
// For a decision (and its appearance preview) the settings are the preference's with the
// decision's own allowRepeats and hideWeights winning; only hideWeights reaches the wheel's
// configuration, whose palette and theme come from the appearance. A catalogue card shows the
// sample decision with the first option as its result, fixed default settings, no duplicated
// slices, a 4 s spin, no drag and no touches, and the layout only on a theme card.
struct ZerezozuWheelPresentation {
    explicit ZerezozuWheelPresentation(const ZerezozuWheelSurface &surface);
    // Field by field; what the surface form builds.
    ZerezozuWheelPresentation(ZerezozuWheelDisplayContext display,
                              std::vector<ZerezozuCore::Option> items,
                              SpinWheel::SpinWheelConfig config, ZerezozuWheelTheme theme,
                              bool allowsWheelInteraction, bool usesThemeLayout);

    ZerezozuWheelDisplayContext display;
    std::vector<ZerezozuCore::Option> items;
    SpinWheel::SpinWheelConfig config;
    ZerezozuWheelTheme theme;
    bool allowsWheelInteraction;
    bool usesThemeLayout;
};
