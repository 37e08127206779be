/*
 * Maps a category to and from a JSON object of three keys. Encoding writes both lists even when
 * they are empty, while decoding insists only on the identifier.
 */
#include "Platform/Notifications/NotificationCategory.h"

namespace Platform::Notifications {

ZerezozuCore::Json NotificationCategory::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    return ZerezozuCore::JsonObjectWriter(encoder)
        .encode("identifier", identifier)
        .encode("actionIdentifiers", actionIdentifiers)
        .encode("intentIdentifiers", intentIdentifiers)
        .take();
}

NotificationCategory NotificationCategory::decode(const ZerezozuCore::JsonValue &value) {
    const ZerezozuCore::JsonObject object = value.object();
    NotificationCategory category;
    category.identifier = object.decode<std::string>("identifier");
    // An absent list reads as empty, so {"identifier": "a"} gives a category without actions or
    // intents.
    category.actionIdentifiers =
        object.decodeIfPresent<std::vector<std::string>>("actionIdentifiers")
            .value_or(std::vector<std::string>{});
    category.intentIdentifiers =
        object.decodeIfPresent<std::vector<std::string>>("intentIdentifiers")
            .value_or(std::vector<std::string>{});
    return category;
}

} // namespace Platform::Notifications
