/*
 * Looks up an identifier and, if it names a quick action, logs it and announces it through the
 * default ShortcutCenter.
 */
#include "Zerezozu/Interface/App/SceneDelegate.h"

#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/App/ShortcutCenter.h"
#include "Zerezozu/Interface/App/ShortcutType.h"

#include <string>

bool SceneDelegate::performActionFor(const QString &identifier) {
    const std::optional<ShortcutType> shortcut = shortcutTypeFromRawValue(identifier);
    if (!shortcut) {
        return false;
    }
    Log::info("Handle shortcut from scene delegate: " + std::string(caseName(*shortcut)),
              "Zerezozu/ZerezozuApp");
    // Wrapped as a ShortcutType, not as its text, so receivers must unpack that type.
    ShortcutCenter::defaultCenter().postShortcutDidRequest(QVariant::fromValue(*shortcut));
    return true;
}
