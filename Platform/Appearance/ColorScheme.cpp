/*
 * Converts between a scheme and its name. Matching is exact, so "Dark" gives none, while what
 * colorSchemeName() returns for either scheme reads back as that scheme.
 */
#include "Platform/Appearance/ColorScheme.h"

namespace Platform::Appearance {

std::string_view colorSchemeName(ColorScheme colorScheme) {
    return colorScheme == ColorScheme::dark ? "dark" : "light";
}

std::optional<ColorScheme> colorSchemeFromName(std::string_view name) {
    if (name == "light") {
        return ColorScheme::light;
    }
    if (name == "dark") {
        return ColorScheme::dark;
    }
    return std::nullopt;
}

} // namespace Platform::Appearance
