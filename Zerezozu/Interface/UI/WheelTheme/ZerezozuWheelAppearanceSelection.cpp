/*
 * Turns a picked theme or palette id into a complete appearance, keeping the other half from the
 * current one. The kind set here later decides the event name and which preference field is
 * written.
 */
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelAppearanceSelection.h"

#include "Zerezozu/Domain/Models/Preference.h"

std::optional<ZerezozuWheelAppearanceSelection>
ZerezozuWheelAppearanceSelection::theme(const std::string &themeID,
                                        const ZerezozuWheelAppearance &current) {
    ZerezozuWheelTheme picked = ZerezozuWheelTheme::theme(themeID);
    // The resolved id is compared, not the one passed in: an unknown id while "default" is current
    // resolves to "default" and gives no selection.
    if (picked.id == current.theme.id) {
        return std::nullopt;
    }
    return ZerezozuWheelAppearanceSelection{Kind::theme, {std::move(picked), current.palette}};
}

std::optional<ZerezozuWheelAppearanceSelection>
ZerezozuWheelAppearanceSelection::palette(const std::string &paletteID,
                                          const ZerezozuWheelAppearance &current) {
    SpinWheel::WheelPalette picked = SpinWheel::WheelPalette::palette(paletteID).value_or(
        SpinWheel::WheelPalette::defaultPalette());
    if (picked.id() == current.palette.id()) {
        return std::nullopt;
    }
    return ZerezozuWheelAppearanceSelection{Kind::palette, {current.theme, std::move(picked)}};
}

std::string ZerezozuWheelAppearanceSelection::eventName() const {
    return kind == Kind::theme ? "wheel_theme_select" : "wheel_palette_select";
}

// `stored` is taken by value, so the caller's preference stays unchanged until it uses the
// returned copy.
Preference ZerezozuWheelAppearanceSelection::applied(Preference stored) const {
    if (kind == Kind::theme) {
        stored.setWheelThemeID(appearance.theme.id);
    } else {
        stored.setWheelPaletteID(appearance.palette.id());
    }
    return stored;
}
