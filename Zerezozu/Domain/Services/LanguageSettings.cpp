/*
 * Finds and starts the desktop's language page from a fixed table of desktops. open() gives the
 * session's desktop list and a PATH lookup to command(), which chooses a program without starting
 * it, and then launches the result detached.
 */
#include "Zerezozu/Domain/Services/LanguageSettings.h"

#include "Zerezozu/Domain/Utilities/Log.h"

#include <QProcess>
#include <QStandardPaths>
#include <array>

namespace LanguageSettings {

namespace {

// There is room for one argument; a null entry means the program takes none, as for MATE.
struct KnownDesktop {
    const char *name;
    const char *program;
    std::array<const char *, 1> arguments;
};

// Desktops are matched by the names they put in XDG_CURRENT_DESKTOP.
constexpr std::array knownDesktops{
    KnownDesktop{"GNOME", "gnome-control-center", {"region"}},
    KnownDesktop{"Unity", "gnome-control-center", {"region"}},
    KnownDesktop{"KDE", "systemsettings", {"kcm_regionandlang"}},
    KnownDesktop{"X-Cinnamon", "cinnamon-settings", {"language"}},
    KnownDesktop{"MATE", "mate-language-properties", {nullptr}},
};

} // namespace

std::optional<Command> command(const QString &currentDesktop,
                               const std::function<bool(const QString &)> &isInstalled) {
    // The order of the list is the order of preference: "ubuntu:GNOME" passes over the unknown
    // "ubuntu" and then matches "GNOME", in upper or lower case.
    for (const QString &desktop : currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        for (const KnownDesktop &known : knownDesktops) {
            if (desktop.compare(QLatin1String(known.name), Qt::CaseInsensitive) != 0) {
                continue;
            }
            Command found{QString::fromLatin1(known.program), {}};
            for (const char *argument : known.arguments) {
                if (argument != nullptr) {
                    found.arguments.append(QString::fromLatin1(argument));
                }
            }
            // A known desktop whose program is absent does not end the search, as a later name in
            // the list may still match.
            if (isInstalled(found.program)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

bool open() {
    const std::optional<Command> settings =
        command(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), [](const QString &program) {
            return !QStandardPaths::findExecutable(program).isEmpty();
        });
    if (!settings) {
        return false;
    }
    // Looks the program up again to start it by its full path. Success means only that the process
    // started, not that the page opened.
    if (!QProcess::startDetached(QStandardPaths::findExecutable(settings->program),
                                 settings->arguments)) {
        Log::warn(QStringLiteral("Cannot start the desktop's language settings"));
        return false;
    }
    return true;
}

} // namespace LanguageSettings
