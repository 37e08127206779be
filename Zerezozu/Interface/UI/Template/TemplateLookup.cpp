#include "Zerezozu/Interface/UI/Template/TemplateLookup.h"

#include "Zerezozu/Interface/UI/Template/WheelTemplate.h"

#include <QLocale>
#include <QRegularExpression>

namespace TemplateLookup {

QStringList shippedLanguages() {
    return {QStringLiteral("en"), QStringLiteral("zh-Hans")};
}

QStringList preferredLanguages() {
    if (preferredLanguagesProvider) {
        return preferredLanguagesProvider();
    }
    return QLocale::system().uiLanguages();
}

QString pathIn(const QString &language) {
    return resourceRoot + QLatin1Char('/') + language + QStringLiteral(".lproj/") +
           QString::fromUtf8(WheelTemplate::fileName.data(),
                             qsizetype(WheelTemplate::fileName.size()));
}

namespace {

// The shipped folder that serves a language identifier, or "" for none. Chinese without a
// script is written in Simplified characters unless its region says otherwise.
QString shippedFolderFor(const QString &identifier) {
    const QLocale locale(identifier);
    if (locale.language() == QLocale::C) {
        return {};
    }
    if (locale.language() == QLocale::Chinese) {
        return locale.script() == QLocale::TraditionalChineseScript ? QString()
                                                                    : QStringLiteral("zh-Hans");
    }
    const QString language = QLocale::languageToCode(locale.language());
    return shippedLanguages().contains(language) ? language : QString();
}

} // namespace

std::optional<QString> templateFilePath(const QStringList &preferred,
                                        const std::function<bool(const QString &)> &exists) {
    const QString first = preferred.isEmpty() ? QStringLiteral("en") : preferred.first();
    // Only a folder of exactly this name: a region or script the app has no folder for goes
    // to the ordinary lookup below. An identifier is letters, digits, "-" and "_" only, so it
    // names one folder and nothing else.
    static const QRegularExpression plainIdentifier(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (plainIdentifier.match(first).hasMatch()) {
        if (const QString exact = pathIn(first); exists(exact)) {
            return exact;
        }
    }
    for (const QString &identifier : preferred) {
        const QString folder = shippedFolderFor(identifier);
        if (!folder.isEmpty() && exists(pathIn(folder))) {
            return pathIn(folder);
        }
    }
    for (const QString &language : shippedLanguages()) {
        if (exists(pathIn(language))) {
            return pathIn(language);
        }
    }
    return std::nullopt;
}

} // namespace TemplateLookup
