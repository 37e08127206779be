/*
 * Picks the font of a hosted tree by system version. roundedFontDesign() asks isAvailable() and
 * either replaces the families through rounded() or returns the font as it came. It does not look
 * at isInstalled(), so a missing family is left to Qt's font matching.
 */
#include "Platform/Appearance/RoundedFontDesign.h"

#include "Platform/PlatformInfo/PlatformInfo.h"

#include <QFontDatabase>
#include <QJSEngine>

namespace Platform::Appearance {
namespace {

QString toQString(std::string_view text) {
    // The size is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

bool RoundedFontDesign::isAvailable() {
    return PlatformInfo::isAtLeast(firstMajorVersion, firstMinorVersion);
}

QStringList RoundedFontDesign::families() {
    return {toQString(family), toQString(cjkFallbackFamily)};
}

bool RoundedFontDesign::isInstalled() {
    // The font database needs a QGuiApplication, so ask only once that exists.
    return QFontDatabase::hasFamily(toQString(family));
}

QFont RoundedFontDesign::rounded(const QFont &font) {
    QFont result = font;
    result.setFamilies(families());
    return result;
}

QFont RoundedFontDesign::roundedFontDesign(const QFont &font) {
    return isAvailable() ? rounded(font) : font;
}

RoundedFontDesign *RoundedFontDesign::create(QQmlEngine *, QJSEngine *) {
    // One instance for every engine, owned here: the engines must not delete it.
    static RoundedFontDesign instance;
    // The instance has static storage, so a delete by an engine would be undefined behaviour.
    // Ownership is therefore set before the pointer is handed out.
    QJSEngine::setObjectOwnership(&instance, QJSEngine::CppOwnership);
    return &instance;
}

} // namespace Platform::Appearance
