#pragma once

#include "Platform/Appearance/ColorScheme.h"

#include <QColor>

namespace Platform::Appearance {

// The system colours the screens use, named as the phone platform names them. Each has a light
// and a dark value; the screen picks by the scheme it shows.
enum class SystemColor {
    label,
    secondaryLabel,
    tertiaryLabel,
    quaternaryLabel,
    placeholderText,
    separator,
    opaqueSeparator,
    link,
    systemBackground,
    secondarySystemBackground,
    tertiarySystemBackground,
    systemGroupedBackground,
    secondarySystemGroupedBackground,
    tertiarySystemGroupedBackground,
    systemFill,
    secondarySystemFill,
    tertiarySystemFill,
    quaternarySystemFill,
    systemBlue,
    systemRed,
    systemGreen,
    systemOrange,
    systemYellow,
    systemPink,
    systemPurple,
    systemIndigo,
    systemTeal,
    systemMint,
    systemCyan,
    systemBrown,
    systemGray,
    systemGray2,
    systemGray3,
    systemGray4,
    systemGray5,
    systemGray6,
};

// One value: sRGB components 0...255 and an opacity 0...1.
struct Rgba {
    int red = 0;
    int green = 0;
    int blue = 0;
    float alpha = 1.0f;

    QColor toColor() const;
    friend bool operator==(const Rgba &, const Rgba &) = default;
};

struct SystemColorValues {
    Rgba light;
    Rgba dark;
};

// The light and dark values of a system colour.
SystemColorValues systemColorValues(SystemColor color);

// The value of a system colour in a scheme.
QColor systemColor(SystemColor color, ColorScheme colorScheme);

} // namespace Platform::Appearance
