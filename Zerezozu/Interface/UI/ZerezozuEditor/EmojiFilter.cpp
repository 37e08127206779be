#include "Zerezozu/Interface/UI/ZerezozuEditor/EmojiFilter.h"

#include "ZerezozuCore/Text.h"

#include <QList>
#include <QQmlEngine>
#include <string>
#include <vector>

EmojiFilter::EmojiFilter(QObject *parent)
    : QObject(parent) {}

bool EmojiFilter::isEmoji(QStringView character) {
    return ZerezozuCore::Text::isEmoji(character.toString().toStdString());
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
