/*
 * Asks the provider anew on each call; an empty provider means no session.
 */
#include "Zerezozu/Services/ZerezozuService.h"

ZerezozuService &ZerezozuService::shared() {
    static ZerezozuService service;
    return service;
}

std::optional<std::string> ZerezozuService::currentSessionID() const {
    return sessionIDProvider ? sessionIDProvider() : std::nullopt;
}
