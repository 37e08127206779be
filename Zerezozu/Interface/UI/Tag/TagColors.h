#pragma once

#include "ZerezozuCore/Tag.h"

#include <QColor>
#include <QString>
#include <optional>
#include <string>
#include <vector>

// How tag colours are shown and picked. A tag stores its colour as optional hex text; on
// screen it is a colour with full opacity, or the clear colour when the tag has none or the
// text does not read as a colour. No colour and the clear colour are the same thing: picking
// the clear swatch removes the stored colour.
namespace TagColors {

// Fully transparent black, the colour of "no colour".
QColor clear();
bool isClear(const QColor &color);

// Two colours as the swatches compare them: the same components and opacity.
bool same(const QColor &a, const QColor &b);

// The colour a stored hex text stands for: the parsed colour with opacity 1, else clear.
QColor displayed(const std::optional<std::string> &hex);
// The parsed colour, or none when there is no text or it does not parse.
std::optional<QColor> parsed(const std::optional<std::string> &hex);

// What picking `color` stores: none for the clear colour, else "#rrggbb" in lower case.
std::optional<std::string> stored(const QColor &color);

// The tag editor's swatches, in order: clear, red, orange, yellow, green, blue, purple, grey.
const std::vector<QColor> &palette();

// The tag editor's colour binding over the tag being edited (none while nothing is edited).
// Reading gives the clear colour without a tag; writing does nothing without one.
QColor colorBinding(const std::optional<ZerezozuCore::Tag> &tag);
void setColorBinding(std::optional<ZerezozuCore::Tag> &tag, const QColor &color);

// The name binding: the text as typed, no trimming; "" without a tag.
QString nameBinding(const std::optional<ZerezozuCore::Tag> &tag);
void setNameBinding(std::optional<ZerezozuCore::Tag> &tag, const QString &name);

// One dot of a decision row's tag badge group.
struct Badge {
    std::string tagID;
    QColor color;
    // Points to the left of the group's own place; later badges are drawn over earlier ones.
    double xOffset = 0;
};

// The badge group of a row's tags (given in rank order): only tags with a readable colour,
// reversed, each shifted 8 points further left than the one before it, so the first tag ends
// up leftmost and on top.
std::vector<Badge> badges(const std::vector<ZerezozuCore::Tag> &tags);

} // namespace TagColors
