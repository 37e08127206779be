#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The desktop's own page for the language and region, where the app's language is chosen: the
// app shows its texts in the language of the session (LANG, LC_MESSAGES), so there is no choice
// inside the app.
namespace LanguageSettings {

// A settings program and its arguments.
struct Command {
    QString program;
    QStringList arguments;
    friend bool operator==(const Command &, const Command &) = default;
};

// The language page of the desktop named by `currentDesktop` ($XDG_CURRENT_DESKTOP, a
// colon-separated list) whose settings program is installed; none on a desktop without a known
// page. `isInstalled` tells whether a program is found on PATH.
std::optional<Command> command(const QString &currentDesktop,
                               const std::function<bool(const QString &)> &isInstalled);

// Starts the language page of this desktop, detached (an argument list, never a shell line);
// false when there is none, or it could not be started.
bool open();

} // namespace LanguageSettings
