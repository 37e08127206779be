#pragma once

#include <QFont>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <string_view>

class QJSEngine;
class QQmlEngine;

namespace Platform::Appearance {

// The rounded font design that a hosted tree takes from system version 16.1 on. The machine has
// no rounded system font, so a rounded sans stands in, with Chinese, Japanese and Korean text
// falling back to Noto Sans CJK. A hosting root applies it to its whole tree in QML:
//     font: RoundedFontDesign.roundedFontDesign(Qt.application.font)
class RoundedFontDesign : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Debian's fonts-quicksand.
    static constexpr std::string_view family = "Quicksand";
    static constexpr std::string_view cjkFallbackFamily = "Noto Sans CJK SC";
    // The first system version with the rounded design: 16.1.
    static constexpr int firstMajorVersion = 16;
    static constexpr int firstMinorVersion = 1;

    // Whether the running system version has the rounded design.
    Q_INVOKABLE static bool isAvailable();

    // The families of the rounded font, in the order text looks for a glyph.
    static QStringList families();
    // Whether the rounded family is installed.
    static bool isInstalled();

    // `font` in the rounded design; its size, weight and style are kept.
    static QFont rounded(const QFont &font);

    // What a hosted root's font becomes: rounded where the system version has the design,
    // else `font` unchanged.
    Q_INVOKABLE static QFont roundedFontDesign(const QFont &font);

    static RoundedFontDesign *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

private:
    RoundedFontDesign() = default;
};

} // namespace Platform::Appearance
