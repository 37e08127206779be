/*
 * Builds the variant that says what a wheel shows. Each factory fills exactly one case, and the
 * choice of factory is what readers of value() later tell apart. The factories take their
 * arguments by value and move them in, so the surface holds its own copies.
 */
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelSurface.h"

// The default value is a complete first case with no result, so a default-made surface can be read
// like one from zerezozu().
ZerezozuWheelSurface::ZerezozuWheelSurface()
    : m_value(ZerezozuCase{ZerezozuCore::Zerezozu({.id = std::string()}), std::nullopt, {}}) {}

ZerezozuWheelSurface ZerezozuWheelSurface::zerezozu(ZerezozuCore::Zerezozu zerezozu,
                                                    std::optional<ZerezozuCore::Option> result,
                                                    Preference preference) {
    return ZerezozuWheelSurface(
        ZerezozuCase{std::move(zerezozu), std::move(result), std::move(preference)});
}

ZerezozuWheelSurface
ZerezozuWheelSurface::appearancePreview(ZerezozuCore::Zerezozu zerezozu,
                                        std::optional<ZerezozuCore::Option> result,
                                        Preference preference, ZerezozuWheelAppearance appearance) {
    return ZerezozuWheelSurface(AppearancePreviewCase{
        std::move(zerezozu), std::move(result), std::move(preference), std::move(appearance)});
}

ZerezozuWheelSurface ZerezozuWheelSurface::catalogPreview(ZerezozuWheelTheme theme,
                                                          SpinWheel::WheelPalette palette,
                                                          ZerezozuWheelCatalogPreviewFocus focus) {
    return ZerezozuWheelSurface(CatalogPreviewCase{std::move(theme), std::move(palette), focus});
}
