/*
 * Maps a notification's content to and from a JSON object. Decoding tolerates absent keys, giving
 * empty text, no value or an empty object according to the member.
 */
#include "Platform/Notifications/NotificationContent.h"

namespace Platform::Notifications {

using ZerezozuCore::Json;

Json NotificationContent::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    return ZerezozuCore::JsonObjectWriter(encoder)
        .encode("title", title)
        .encodeIfPresent("subtitle", subtitle)
        .encode("body", body)
        .encode("categoryIdentifier", categoryIdentifier)
        .encodeIfPresent("threadIdentifier", threadIdentifier)
        .encode("userInfo", userInfo)
        .take();
}

NotificationContent NotificationContent::decode(const ZerezozuCore::JsonValue &value) {
    const ZerezozuCore::JsonObject object = value.object();
    NotificationContent content;
    content.title = object.decodeIfPresent<std::string>("title").value_or("");
    content.subtitle = object.decodeIfPresent<std::string>("subtitle");
    content.body = object.decodeIfPresent<std::string>("body").value_or("");
    content.categoryIdentifier =
        object.decodeIfPresent<std::string>("categoryIdentifier").value_or("");
    content.threadIdentifier = object.decodeIfPresent<std::string>("threadIdentifier");
    // Absent or null userInfo leaves the member's default, an empty object.
    if (const std::optional<ZerezozuCore::JsonValue> userInfo = object.at("userInfo");
        userInfo && !userInfo->isNull()) {
        // Checked as an object so that a hand-edited file cannot turn it into something else.
        userInfo->object();
        // Kept as raw JSON, since its keys belong to whoever handles the notification.
        content.userInfo = userInfo->json();
    }
    return content;
}

} // namespace Platform::Notifications
