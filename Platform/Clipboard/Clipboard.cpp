#include "Platform/Clipboard/Clipboard.h"

#include "Platform/Clipboard/SystemClipboard.h"
#include "ZerezozuCore/ServiceSlot.h"

namespace Platform {

Clipboard::~Clipboard() = default;

std::shared_ptr<Clipboard> liveClipboard() {
    static const std::shared_ptr<Clipboard> system = std::make_shared<SystemClipboard>();
    return system;
}

Clipboard &clipboard() {
    return *ZerezozuCore::ServiceSlot<Clipboard>::installedOr(&liveClipboard);
}

} // namespace Platform
