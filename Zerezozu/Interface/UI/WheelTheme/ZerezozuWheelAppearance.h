#pragma once

#include "Packages/SpinWheel/Sources/Palettes/WheelPalette.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelTheme.h"

#include <string>

class Preference;

// A theme with a slice palette: what a wheel looks like.
struct ZerezozuWheelAppearance {
    ZerezozuWheelTheme theme;
    SpinWheel::WheelPalette palette;

    // The preference's choice: the theme named by wheelThemeID and the palette named by
    // wheelPaletteID, each falling back silently to the defaults (Classic, "vibrant").
    explicit ZerezozuWheelAppearance(const Preference &preference);
    ZerezozuWheelAppearance(ZerezozuWheelTheme theme, SpinWheel::WheelPalette palette);

    // The theme's id, a colon and the palette's id: "default:vibrant".
    std::string id() const;
};
