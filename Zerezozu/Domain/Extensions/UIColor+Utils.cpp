#include "Zerezozu/Domain/Extensions/UIColor+Utils.h"

#include <QColorTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace UIColor {
namespace {

int hexDigitValue(QChar character) {
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// A component as a whole number 0...255: times 255 in single precision, halves away from zero.
int component255(float value) {
    return static_cast<int>(std::lround(value * 255.0f));
}

} // namespace

// A signed 64-bit integer in base 16: an optional sign, one or more digits, nothing else; an
// overflow gives none, as the platform's integer parsing does.
std::optional<std::int64_t> parseSignedHex(QStringView text) {
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // Accumulated as a negative number, whose range reaches one further than the positive one.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (const QChar character : text) {
        const int digit = hexDigitValue(character);
        if (digit < 0 || value < (lowest + digit) / 16) {
            return std::nullopt;
        }
        value = value * 16 - digit;
    }
    if (!negative) {
        if (value == lowest) {
            return std::nullopt;
        }
        return -value;
    }
    return value;
}

std::optional<QColor> fromHex(QStringView hex, double alpha) {
    if (hex.startsWith(u'#')) {
        hex = hex.mid(1);
    }
    // Only these two lengths can name a colour; checking first also bounds the parsed value.
    if (hex.size() != 6 && hex.size() != 3) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> parsed = parseSignedHex(hex);
    if (!parsed) {
        return std::nullopt;
    }
    // A negative value is read by its two's-complement bits, as the platform does.
    const auto value = static_cast<std::uint64_t>(*parsed);
    int red = 0;
    int green = 0;
    int blue = 0;
    if (hex.size() == 6) {
        red = static_cast<int>((value >> 16) & 0xFF);
        green = static_cast<int>((value >> 8) & 0xFF);
        blue = static_cast<int>(value & 0xFF);
    } else {
        red = static_cast<int>((value >> 8) & 0xF) * 17;
        green = static_cast<int>((value >> 4) & 0xF) * 17;
        blue = static_cast<int>(value & 0xF) * 17;
    }
    QColor color = QColor::fromRgb(red, green, blue);
    color.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

QString hexString(const QColor &color, const QColorSpace &colorSpace) {
    if (!color.isValid()) {
        return QStringLiteral("#000000");
    }
    QColor rgb = color;
    if (colorSpace == QColorSpace(QColorSpace::DisplayP3)) {
        rgb = colorSpace.transformationToColorSpace(QColorSpace::SRgb).map(color);
    }
    // Out-of-gamut components end at the edge of the sRGB range.
    rgb = rgb.toRgb();
    return QString::asprintf("#%02x%02x%02x", component255(rgb.redF()), component255(rgb.greenF()),
                             component255(rgb.blueF()));
}

} // namespace UIColor
