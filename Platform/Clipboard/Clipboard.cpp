#include "Platform/Clipboard/Clipboard.h"

#include "Platform/Clipboard/SystemClipboard.h"

namespace Platform {

namespace {
Clipboard *installedClipboard = nullptr;
} // namespace

Clipboard::~Clipboard() = default;

Clipboard &clipboard() {
    if (installedClipboard) {
        return *installedClipboard;
    }
    static SystemClipboard system;
    return system;
}

Clipboard *setClipboard(Clipboard *clipboard) {
    Clipboard *previous = installedClipboard;
    installedClipboard = clipboard;
    return previous;
}

} // namespace Platform
