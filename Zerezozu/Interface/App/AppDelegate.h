#pragma once

#include "Zerezozu/Interface/App/ShortcutType.h"

#include <QString>
#include <optional>

// What the system tells the app about its own start: a quick action that cold-started it is held
// here until the launch task takes it, once. Main thread.
class AppDelegate {
public:
    std::optional<ShortcutType> pendingShortcut;

    // The window's scene is being connected; `shortcutIdentifier` is the quick action it was
    // started with, if any. An identifier of no quick action is ignored without a log.
    void configurationForConnecting(const std::optional<QString> &shortcutIdentifier);

    // Takes the pending quick action, leaving none.
    std::optional<ShortcutType> takePendingShortcut();
};
