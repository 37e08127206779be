/*
 * Turns a tag's optional hex text into a colour and back, and lays out the overlapping dots of a
 * decision row. Reading goes through parsed(), and displayed() puts the clear colour where it
 * gives none; stored() is the way back. The bindings change the caller's own optional tag in place
 * and touch no store, so saving is left to the caller.
 */
#include "Zerezozu/Interface/UI/Tag/TagColors.h"

#include "Zerezozu/Domain/Extensions/UIColor+Utils.h"

#include <algorithm>

namespace TagColors {

QColor clear() {
    return QColor::fromRgb(0, 0, 0, 0);
}

bool isClear(const QColor &color) {
    return same(color, clear());
}

// Validity is compared as well, so an invalid QColor never equals a valid one. Comparing rgba64()
// instead of using QColor's == ignores the colour model: the same red held as HSV and as RGB can
// match.
bool same(const QColor &a, const QColor &b) {
    return a.isValid() == b.isValid() && a.rgba64() == b.rgba64();
}

std::optional<QColor> parsed(const std::optional<std::string> &hex) {
    if (!hex) {
        return std::nullopt;
    }
    return UIColor::fromHex(QString::fromStdString(*hex), 1.0);
}

QColor displayed(const std::optional<std::string> &hex) {
    return parsed(hex).value_or(clear());
}

std::optional<std::string> stored(const QColor &color) {
    // Without this test the clear colour would be written as hex text, and the tag would no longer
    // count as having no colour.
    if (isClear(color)) {
        return std::nullopt;
    }
    return UIColor::hexString(color).toStdString();
}

const std::vector<QColor> &palette() {
    static const std::vector<QColor> colors = {
        clear(),
        QColor::fromRgb(255, 69, 58),
        QColor::fromRgb(254, 160, 10),
        QColor::fromRgb(254, 214, 10),
        QColor::fromRgb(47, 208, 88),
        QColor::fromRgb(13, 132, 254),
        QColor::fromRgb(191, 90, 242),
        QColor::fromRgb(142, 141, 146),
    };
    return colors;
}

QColor colorBinding(const std::optional<ZerezozuCore::Tag> &tag) {
    if (!tag) {
        return clear();
    }
    return displayed(tag->color());
}

void setColorBinding(std::optional<ZerezozuCore::Tag> &tag, const QColor &color) {
    if (!tag) {
        return;
    }
    tag->setColor(stored(color));
}

QString nameBinding(const std::optional<ZerezozuCore::Tag> &tag) {
    return tag ? QString::fromStdString(tag->name()) : QString();
}

void setNameBinding(std::optional<ZerezozuCore::Tag> &tag, const QString &name) {
    if (!tag) {
        return;
    }
    tag->setName(name.toStdString());
}

// Tags without a readable colour are taken out first, so they leave no gap in the offsets.
// Coloured tags A, B, C come out as C at 0, B at -8 and A at -16. With A listed twice, as A, B, A,
// the offsets are 0, -8 and 0.
std::vector<Badge> badges(const std::vector<ZerezozuCore::Tag> &tags) {
    std::vector<ZerezozuCore::Tag> coloured;
    for (const ZerezozuCore::Tag &tag : tags) {
        if (parsed(tag.color())) {
            coloured.push_back(tag);
        }
    }
    std::reverse(coloured.begin(), coloured.end());

    std::vector<Badge> result;
    result.reserve(coloured.size());
    for (const ZerezozuCore::Tag &tag : coloured) {
        // A tag listed twice sits where its first entry sits.
        const auto first =
            std::find_if(coloured.begin(), coloured.end(),
                         [&tag](const ZerezozuCore::Tag &other) { return other.id() == tag.id(); });
        const auto index = static_cast<double>(std::distance(coloured.begin(), first));
        result.push_back(Badge{tag.id(), displayed(tag.color()), -8.0 * index});
    }
    return result;
}

} // namespace TagColors
