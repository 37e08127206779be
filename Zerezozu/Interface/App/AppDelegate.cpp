/*
 * Turns the identifier of a cold start's quick action into a ShortcutType and parks it in
 * pendingShortcut; a missing or unknown identifier leaves an earlier value as it was.
 */
#include "Zerezozu/Interface/App/AppDelegate.h"

#include "Zerezozu/Domain/Utilities/Log.h"

#include <string>
#include <utility>

void AppDelegate::configurationForConnecting(const std::optional<QString> &shortcutIdentifier) {
    if (!shortcutIdentifier) {
        return;
    }
    const std::optional<ShortcutType> shortcut = shortcutTypeFromRawValue(*shortcutIdentifier);
    if (!shortcut) {
        return;
    }
    Log::info("Launch with shortcut (cold start): " + std::string(caseName(*shortcut)),
              "Zerezozu/AppDelegate");
    pendingShortcut = shortcut;
}

std::optional<ShortcutType> AppDelegate::takePendingShortcut() {
    // Returns the slot's value and empties it in one step, so a second take gets none.
    return std::exchange(pendingShortcut, std::nullopt);
}
