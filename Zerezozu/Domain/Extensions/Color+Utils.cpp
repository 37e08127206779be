/*
 * Turns accent choices, system colours and hex text into colours. A DynamicColor carries a light
 * and a dark value together until resolved picks one. The current accent comes from one
 * process-wide provider function, which setAccentColorProvider replaces and both accent functions
 * call anew. Hex text goes through the integer parser shared with UIColor, while the trimming, the
 * length check and the upper-case output are done here.
 */
#include "Zerezozu/Domain/Extensions/Color+Utils.h"
#include "Zerezozu/Domain/Extensions/UIColor+Utils.h"

#include <QColorTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

using Platform::Appearance::ColorScheme;
using Platform::Appearance::SystemColor;

DynamicColor DynamicColor::system(SystemColor color) {
    const Platform::Appearance::SystemColorValues values =
        Platform::Appearance::systemColorValues(color);
    return {values.light.toColor(), values.dark.toColor()};
}

QColor DynamicColor::resolved(ColorScheme colorScheme) const {
    return colorScheme == ColorScheme::dark ? dark : light;
}

namespace {

struct AccentColorName {
    AccentColor accentColor;
    std::string_view rawValue;
};

// Searched in both directions, by rawValue and by accentColorFromRawValue. A new accent needs a
// row here and a case in uiColor; without them its raw value is empty and its colour is system
// blue.
constexpr std::array accentColorNames{
    AccentColorName{AccentColor::blue, "blue"},     AccentColorName{AccentColor::indigo, "indigo"},
    AccentColorName{AccentColor::red, "red"},       AccentColorName{AccentColor::orange, "orange"},
    AccentColorName{AccentColor::yellow, "yellow"}, AccentColorName{AccentColor::green, "green"},
    AccentColorName{AccentColor::pink, "pink"},     AccentColorName{AccentColor::purple, "purple"},
};

UIColor::AccentColorProvider systemBlueProvider() {
    return [] { return DynamicColor::system(SystemColor::systemBlue); };
}

// The function-local static is built on first use, so a call during another file's static
// initialisation still finds a working provider.
UIColor::AccentColorProvider &currentProvider() {
    static UIColor::AccentColorProvider provider = systemBlueProvider();
    return provider;
}

// lround takes halves away from zero: 0.5 gives 127.5 and so 128.
int component255(double value) {
    return static_cast<int>(std::lround(value * 255.0));
}

} // namespace

std::string_view rawValue(AccentColor accentColor) {
    for (const AccentColorName &name : accentColorNames) {
        if (name.accentColor == accentColor) {
            return name.rawValue;
        }
    }
    return {};
}

std::optional<AccentColor> accentColorFromRawValue(std::string_view text) {
    for (const AccentColorName &name : accentColorNames) {
        if (name.rawValue == text) {
            return name.accentColor;
        }
    }
    return std::nullopt;
}

DynamicColor uiColor(AccentColor accentColor) {
    switch (accentColor) {
    case AccentColor::blue:
        return DynamicColor::system(SystemColor::systemBlue);
    case AccentColor::indigo:
        return DynamicColor::system(SystemColor::systemIndigo);
    case AccentColor::red:
        return DynamicColor::system(SystemColor::systemRed);
    case AccentColor::orange:
        return DynamicColor::system(SystemColor::systemOrange);
    case AccentColor::yellow:
        return DynamicColor::system(SystemColor::systemYellow);
    case AccentColor::green:
        return DynamicColor::system(SystemColor::systemGreen);
    case AccentColor::pink:
        return DynamicColor::fixed(QColor::fromRgbF(251.0f / 255, 114.0f / 255, 153.0f / 255));
    case AccentColor::purple:
        return DynamicColor::system(SystemColor::systemPurple);
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return DynamicColor::system(SystemColor::systemBlue);
}

namespace UIColor {

const AccentColorProvider &accentColorProvider() {
    return currentProvider();
}

// Putting the default in place of an empty function keeps the stored one callable, so accent can
// call it without a check.
void setAccentColorProvider(AccentColorProvider provider) {
    currentProvider() = provider ? std::move(provider) : systemBlueProvider();
}

DynamicColor accent() {
    return currentProvider()();
}

QColor keyboardAccessoryBackground(ColorScheme colorScheme) {
    // Both texts are valid, so the fallbacks below never show.
    if (colorScheme == ColorScheme::dark) {
        return Color::fromHex(u"#383838", 0.75).value_or(QColor(0x38, 0x38, 0x38));
    }
    return Color::fromHex(u"#D1D2D9", 1.0).value_or(QColor(0xD1, 0xD2, 0xD9));
}

} // namespace UIColor

namespace Color {

// Trimming comes before the "#" is removed, so spaces after the "#" remain and make the parse
// fail.
std::optional<QColor> fromHex(QStringView hex, double opacity) {
    hex = hex.trimmed();
    if (hex.startsWith(u'#')) {
        hex = hex.mid(1);
    }
    const std::optional<std::int64_t> parsed = UIColor::parseSignedHex(hex);
    if (!parsed) {
        return std::nullopt;
    }
    // A negative value is read by its two's-complement bits.
    const auto value = static_cast<std::uint64_t>(*parsed);
    int red = 0;
    int green = 0;
    int blue = 0;
    // The sign counts towards the length: "-00001" has six characters and the value -1, whose low
    // 24 bits are all set, so it reads as white.
    if (hex.size() == 6) {
        red = static_cast<int>((value >> 16) & 0xFF);
        green = static_cast<int>((value >> 8) & 0xFF);
        blue = static_cast<int>(value & 0xFF);
    } else if (hex.size() == 3) {
        // Times 17 repeats a hex digit: F80 gives 15 × 17 = 255, 8 × 17 = 136 (0x88) and 0.
        red = static_cast<int>((value >> 8) & 0xF) * 17;
        green = static_cast<int>((value >> 4) & 0xF) * 17;
        blue = static_cast<int>(value & 0xF) * 17;
    } else {
        return std::nullopt;
    }
    QColor color = QColor::fromRgb(red, green, blue);
    color.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

QString hexString(const QColor &color, const QColorSpace &colorSpace) {
    if (!color.isValid()) {
        return QStringLiteral("#000000");
    }
    QColor rgb = color;
    // Components given in any other space are written as they stand, without conversion.
    if (colorSpace == QColorSpace(QColorSpace::DisplayP3)) {
        rgb = colorSpace.transformationToColorSpace(QColorSpace::SRgb).map(color);
    }
    // The mapped colour may lie outside sRGB; plain RGB keeps its components within 0...1, so each
    // fits the two digits of %02X.
    rgb = rgb.toRgb();
    return QString::asprintf("#%02X%02X%02X", component255(rgb.redF()), component255(rgb.greenF()),
                             component255(rgb.blueF()));
}

QColor accent(ColorScheme colorScheme) {
    return UIColor::accent().resolved(colorScheme);
}

DynamicColor systemBlue() {
    return DynamicColor::system(SystemColor::systemBlue);
}

DynamicColor secondarySystemBackground() {
    return DynamicColor::system(SystemColor::secondarySystemBackground);
}

} // namespace Color
