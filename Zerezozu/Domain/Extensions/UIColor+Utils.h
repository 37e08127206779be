#pragma once

#include <QColor>
#include <QColorSpace>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// Colours from and to the hex text that options and tags store.
namespace UIColor {

// A signed 64-bit integer in base 16: an optional sign, one or more digits, nothing else; an
// overflow gives none, as the platform's integer parsing does. Both hex colour readers use it.
std::optional<std::int64_t> parseSignedHex(QStringView text);

// Reads "#rrggbb" or "#rgb" (the "#" optional, digits in either case, no trimming); a 3-digit
// text repeats each digit (f80 reads as ff8800). The rest after the "#" must parse as one hex
// integer, which may carry a sign that counts as a character. Any other text or length gives
// none. `alpha` is the colour's opacity, kept within 0...1.
std::optional<QColor> fromHex(QStringView hex, double alpha = 1.0);

// "#" and six lower-case hex digits of the colour's red, green and blue (alpha is not written).
// A colour given in Display P3 is written by its sRGB equivalent; an invalid colour reads as
// black.
QString hexString(const QColor &color, const QColorSpace &colorSpace = QColorSpace::SRgb);

} // namespace UIColor
