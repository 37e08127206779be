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
};
