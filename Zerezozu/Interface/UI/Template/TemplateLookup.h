#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Where the template file of the user's language is: the localisation folders
// "<language>.lproj" under the app's resources (":/Templates").
namespace TemplateLookup {

inline const QString resourceRoot = QStringLiteral(":/Templates");

// The languages the app has templates for, its development language first.
QStringList shippedLanguages();

// The user's preferred language identifiers, exactly as the system lists them ("en-US",
// "zh-Hans-CN"); tests replace the provider.
QStringList preferredLanguages();
inline std::function<QStringList()> preferredLanguagesProvider;

// The path of the template file for these preferred languages:
// 1. the folder named exactly by the first identifier ("en" when there is none), if it holds
//    the file;
// 2. otherwise the app's ordinary lookup: the first preferred language that a shipped folder
//    serves (by language and script, then by language alone), else the development language;
// none when no folder holds the file. `exists` tells whether a path is there.
std::optional<QString> templateFilePath(const QStringList &preferred,
                                        const std::function<bool(const QString &)> &exists);

// The file's path in a folder of the app's resources.
QString pathIn(const QString &language);

} // namespace TemplateLookup
