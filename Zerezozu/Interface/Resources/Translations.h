#pragma once

#include <QLocale>

// Loads the app's texts. English always lies underneath: a text missing in the chosen
// language shows in English, and a key with no text at all shows the key. Main thread; needs
// the application object.
class Translations {
public:
    Translations() = delete;

    // Installs the texts for `locale`, replacing any installed before. Returns whether that
    // language has texts of its own (false means English only).
    static bool install(const QLocale &locale = QLocale());
    // Removes the installed texts: every lookup then shows its key.
    static void remove();

    // The locale the app's texts, dates and numbers follow: the session's, or US English when
    // the session names no language (LANG=C, C.UTF-8, POSIX), whose dates would otherwise
    // come out in the bare root pattern ("2026 M12 18 03:42").
    static QLocale appLocale(const QLocale &session = QLocale::system());
};
