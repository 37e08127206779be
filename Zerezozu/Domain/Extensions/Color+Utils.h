#pragma once

#include "Platform/Appearance/ColorScheme.h"
#include "Platform/Appearance/SystemColor.h"

#include <QColor>
#include <QColorSpace>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <string_view>

// A colour that may look different in the light and the dark scheme, as the system colours do;
// a fixed colour has the same value in both. Screens resolve it for the scheme they show.
struct DynamicColor {
    QColor light;
    QColor dark;

    static DynamicColor fixed(const QColor &color) { return {color, color}; }
    static DynamicColor system(Platform::Appearance::SystemColor color);

    QColor resolved(Platform::Appearance::ColorScheme colorScheme) const;

    friend bool operator==(const DynamicColor &, const DynamicColor &) = default;
};

// The accent colours the user can choose from, in the order they are declared. The raw value of
// each is its name.
enum class AccentColor {
    blue,
    indigo,
    red,
    orange,
    yellow,
    green,
    pink,
    purple,
};

std::string_view rawValue(AccentColor accentColor);
// Exactly one of the eight names (case-sensitive); none for any other text.
std::optional<AccentColor> accentColorFromRawValue(std::string_view rawValue);
// The colour of each accent: the system colour of that name; pink is a fixed colour of its own.
DynamicColor uiColor(AccentColor accentColor);

namespace UIColor {

// Answers the current accent colour; read anew every time, never cached.
using AccentColorProvider = std::function<DynamicColor()>;

// The process-wide provider. Until one is set it answers the system blue colour.
const AccentColorProvider &accentColorProvider();
// Replaces the provider (an empty one puts the system blue default back).
void setAccentColorProvider(AccentColorProvider provider);

// The current accent colour: whatever the provider answers now.
DynamicColor accent();

// The background of the bar above the keyboard: a translucent dark grey in the dark scheme, a
// light grey-blue otherwise.
QColor keyboardAccessoryBackground(Platform::Appearance::ColorScheme colorScheme);

} // namespace UIColor

// Declarative colours from and to hex text.
namespace Color {

// Reads "#RRGGBB" or "#RGB": white space and line breaks around the text are trimmed, the "#"
// is optional, digits may be in either case, and the rest must parse as one signed hex integer
// (a leading "+" or "-" is accepted and counts as a character). A 3-digit text repeats each
// digit (F80 reads as FF8800); any other length, 8-digit texts with alpha included, gives none.
// The colour is sRGB with `opacity` (kept within 0...1).
std::optional<QColor> fromHex(QStringView hex, double opacity = 1.0);

// "#" and six upper-case hex digits of red, green and blue; alpha is not written. A colour given
// in Display P3 is written by its sRGB equivalent; a colour whose components cannot be read (an
// invalid one) gives "#000000".
QString hexString(const QColor &color, const QColorSpace &colorSpace = QColorSpace::SRgb);

// The current accent colour in a scheme.
QColor accent(Platform::Appearance::ColorScheme colorScheme);

DynamicColor systemBlue();
DynamicColor secondarySystemBackground();

} // namespace Color
