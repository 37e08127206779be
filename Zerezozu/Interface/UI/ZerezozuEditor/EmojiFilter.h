#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QJSEngine;
class QQmlEngine;

// What the icon field accepts: exactly one emoji, the last one of whatever was typed, pasted or
// picked. Everything else is ignored without a message.
class EmojiFilter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Whether one user-perceived character is an emoji (ZerezozuCore::Text::isEmoji).
    static bool isEmoji(QStringView character);

    // The icon that a replacement text leaves: its last character when that is an emoji; none
    // when the replacement is to be refused (it is empty, or ends with anything else).
    static std::optional<QString> acceptedIcon(const QString &replacement);

    // For QML: acceptedIcon(), or an empty text when refused.
    Q_INVOKABLE QString filter(const QString &replacement) const;

    static EmojiFilter *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

private:
    explicit EmojiFilter(QObject *parent = nullptr);
};
