#include "Zerezozu/UI/ZerezozuEditor/EmojiFilter.h"

#include "ZerezozuCore/Text.h"

#include <QList>
#include <QQmlEngine>
#include <string>
#include <unicode/uchar.h>
#include <vector>

namespace {

// The highest code point that standing alone is no emoji however Unicode classes it
// (U+238C; the digits, "#", "*", "©" and the like lie below).
constexpr char32_t highestPlainSymbol = 0x238C;

bool hasEmojiProperty(char32_t codePoint) {
    return u_hasBinaryProperty(static_cast<UChar32>(codePoint), UCHAR_EMOJI) != 0;
}

} // namespace

EmojiFilter::EmojiFilter(QObject *parent)
    : QObject(parent) {}

bool EmojiFilter::isEmoji(QStringView character) {
    const QList<uint> codePoints = character.toUcs4();
    if (codePoints.isEmpty()) {
        return false;
    }
    const char32_t first = codePoints.constFirst();
    if (!hasEmojiProperty(first)) {
        return false;
    }
    return first > highestPlainSymbol || codePoints.size() > 1;
}

std::optional<QString> EmojiFilter::acceptedIcon(const QString &replacement) {
    if (replacement.isEmpty()) {
        return std::nullopt;
    }
    // Whole characters, so a flag, a skin tone or a family stays one emoji.
    const std::vector<std::string> characters =
        ZerezozuCore::Text::characters(replacement.toStdString());
    if (characters.empty()) {
        return std::nullopt;
    }
    QString last = QString::fromStdString(characters.back());
    if (!isEmoji(last)) {
        return std::nullopt;
    }
    return last;
}

QString EmojiFilter::filter(const QString &replacement) const {
    return acceptedIcon(replacement).value_or(QString());
}

EmojiFilter *EmojiFilter::create(QQmlEngine *, QJSEngine *) {
    // One stateless filter for the whole app, kept in C++ hands.
    static EmojiFilter instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}
