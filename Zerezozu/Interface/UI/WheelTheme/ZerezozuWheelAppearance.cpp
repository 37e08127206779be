/*
 * Joins a wheel theme and a slice palette, resolved from a preference or given directly, and
 * derives one id from both.
 */
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelAppearance.h"

#include "Zerezozu/Domain/Models/Preference.h"

// The palette lookup returns an optional, so its default is filled in here, while the theme lookup
// falls back by itself.
ZerezozuWheelAppearance::ZerezozuWheelAppearance(const Preference &preference)
    : theme(ZerezozuWheelTheme::theme(preference.wheelThemeID()))
    , palette(SpinWheel::WheelPalette::palette(preference.wheelPaletteID())
                  .value_or(SpinWheel::WheelPalette::defaultPalette())) {}

ZerezozuWheelAppearance::ZerezozuWheelAppearance(ZerezozuWheelTheme theme_,
                                                 SpinWheel::WheelPalette palette_)
    : theme(std::move(theme_))
    , palette(std::move(palette_)) {}

std::string ZerezozuWheelAppearance::id() const {
    return theme.id + ":" + palette.id();
}
