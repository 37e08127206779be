#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <span>
#include <string_view>

class QJSEngine;
class QQmlEngine;

namespace Platform::Appearance {

// One system symbol and the Material Design icon that draws it: the icon font turns the
// ligature name, written as text, into the icon's glyph.
struct SystemSymbol {
    std::string_view systemName;
    std::string_view ligature;
};

// The system symbols the screens name, drawn with the Material Design icon font. In QML:
//     Text { font.family: SystemSymbols.fontFamily; text: SystemSymbols.glyph("xmark") }
class SystemSymbols : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    // The icon font file (Debian's fonts-material-design-icons-iconfont).
    static constexpr std::string_view fontPath =
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
    static constexpr std::string_view defaultFontFamily = "Material Icons";

    // Every symbol with its icon, sorted by symbol name.
    static std::span<const SystemSymbol> table();

    // The ligature that draws the symbol; none for a name the table does not have.
    static std::optional<std::string_view> ligature(std::string_view systemName);

    // The icon font's family; on first use the font file is added to the application's fonts
    // when the system does not know the family already. Needs the GUI application.
    static QString fontFamily();

    // The text to show in `fontFamily` for the symbol; empty (with a warning) for a name the
    // table does not have.
    Q_INVOKABLE static QString glyph(const QString &systemName);

    static SystemSymbols *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

private:
    SystemSymbols() = default;
};

} // namespace Platform::Appearance
