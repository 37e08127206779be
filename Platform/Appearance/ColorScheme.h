#pragma once

#include <optional>
#include <string_view>

namespace Platform::Appearance {

// The two looks of the interface.
enum class ColorScheme {
    light,
    dark,
};

// "light" or "dark".
std::string_view colorSchemeName(ColorScheme colorScheme);
// The scheme of exactly "light" or "dark"; none for any other text.
std::optional<ColorScheme> colorSchemeFromName(std::string_view name);

} // namespace Platform::Appearance
