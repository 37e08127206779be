/*
 * Provides one shared QObject, created on first use, that emits quick action announcements.
 */
#include "Zerezozu/Interface/App/ShortcutCenter.h"

ShortcutCenter &ShortcutCenter::defaultCenter() {
    static ShortcutCenter center;
    return center;
}

void ShortcutCenter::postShortcutDidRequest(const QVariant &object) {
    emit shortcutDidRequest(object);
}
