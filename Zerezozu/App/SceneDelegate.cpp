/*
 * Turns a shortcut identifier into a ShortcutType and posts it through the default ShortcutCenter.
 */
#include "Zerezozu/App/SceneDelegate.h"

#include "Zerezozu/App/ShortcutCenter.h"
#include "Zerezozu/App/ShortcutType.h"
#include "Zerezozu/Utilities/Log.h"

#include <string>

bool SceneDelegate::performActionFor(const QString &identifier) {
    const std::optional<ShortcutType> shortcut = shortcutTypeFromRawValue(identifier);
    // Unknown identifiers are neither logged nor posted; true means the request was posted, not
    // completed.
    if (!shortcut) {
        return false;
    }
    Log::info("Handle shortcut from scene delegate: " + std::string(caseName(*shortcut)),
              "Zerezozu/ZerezozuApp");
    ShortcutCenter::defaultCenter().postShortcutDidRequest(QVariant::fromValue(*shortcut));
    return true;
}
