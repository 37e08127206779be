/*
 * Turns a notification request into a JSON object and back. Writing and reading spell the same
 * three keys separately, so a key renamed on one side alone would leave stored requests
 * unreadable; content and trigger are handed to the coding of their own types.
 */
#include "Platform/Notifications/NotificationRequest.h"

namespace Platform::Notifications {

ZerezozuCore::Json NotificationRequest::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    return ZerezozuCore::JsonObjectWriter(encoder)
        .encode("identifier", identifier)
        .encode("content", content)
        .encode("trigger", trigger)
        .take();
}

NotificationRequest NotificationRequest::decode(const ZerezozuCore::JsonValue &value) {
    const ZerezozuCore::JsonObject object = value.object();
    NotificationRequest request;
    request.identifier = object.decode<std::string>("identifier");
    request.content = object.decode<NotificationContent>("content");
    request.trigger = object.decode<TimeIntervalNotificationTrigger>("trigger");
    return request;
}

} // namespace Platform::Notifications
