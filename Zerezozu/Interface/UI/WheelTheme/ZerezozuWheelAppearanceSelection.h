#pragma once

#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelAppearance.h"

#include <optional>
#include <string>

class Preference;

// A pick on the theme and palette screen: which of the two the user picked and the whole
// appearance it makes. Its identity is the appearance's ("default:vibrant").
struct ZerezozuWheelAppearanceSelection {
    enum class Kind { theme, palette };

    Kind kind;
    ZerezozuWheelAppearance appearance;

    std::string id() const { return appearance.id(); }

    // The pick of the theme or palette with this id over `current`; none when it is the one
    // already current (nothing to do). A theme id that names no theme picks the default theme,
    // a palette id that names none the default palette, as the appearance resolves them.
    static std::optional<ZerezozuWheelAppearanceSelection>
    theme(const std::string &themeID, const ZerezozuWheelAppearance &current);
    static std::optional<ZerezozuWheelAppearanceSelection>
    palette(const std::string &paletteID, const ZerezozuWheelAppearance &current);

    // The analytics event: "wheel_theme_select" or "wheel_palette_select".
    std::string eventName() const;
    // `stored` with only the picked field changed: wheelThemeID for a theme, wheelPaletteID
    // for a palette.
    Preference applied(Preference stored) const;
};
