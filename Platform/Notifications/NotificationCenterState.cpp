/*
 * Converts the desktop centre's stored state to and from JSON and finds when the next pending
 * request falls due. The state's coding relies on that of its categories and pending entries, so
 * an error thrown in a nested entry ends the whole decode.
 */
#include "Platform/Notifications/NotificationCenterState.h"

#include <algorithm>

namespace Platform::Notifications {

using ZerezozuCore::Date;
using ZerezozuCore::Json;
using ZerezozuCore::JsonEncoder;
using ZerezozuCore::JsonObject;
using ZerezozuCore::JsonObjectWriter;
using ZerezozuCore::JsonValue;

Json NotificationCenterState::Pending::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("request", request)
        .encode("addedAt", addedAt)
        .encode("fireDate", fireDate)
        .take();
}

NotificationCenterState::Pending NotificationCenterState::Pending::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    Pending pending;
    // All three members are required here, unlike the lists of the enclosing state, which may be
    // absent.
    pending.request = object.decode<NotificationRequest>("request");
    pending.addedAt = object.decode<Date>("addedAt");
    pending.fireDate = object.decode<Date>("fireDate");
    return pending;
}

std::optional<Date> NotificationCenterState::nextFireDate() const {
    // min_element would return end() for an empty list, which must not be dereferenced.
    if (pending.empty()) {
        return std::nullopt;
    }
    // The list is in order of adding, not of due time, so it is scanned in full: fire dates of 3,
    // 1 and 2 May give 1 May.
    return std::min_element(pending.begin(), pending.end(),
                            [](const Pending &left, const Pending &right) {
                                return left.fireDate < right.fireDate;
                            })
        ->fireDate;
}

ZerezozuCore::JsonCoderSettings NotificationCenterState::fileSettings() {
    ZerezozuCore::JsonCoderSettings settings = ZerezozuCore::JsonCoderSettings::iso8601();
    // Line breaks and indentation keep the file readable for a person.
    settings.prettyPrinted = true;
    return settings;
}

Json NotificationCenterState::encode(const JsonEncoder &encoder) const {
    // The status is stored by name, the form that decode() looks up again.
    return JsonObjectWriter(encoder)
        .encode("authorizationStatus", std::string(authorizationStatusName(authorizationStatus)))
        .encode("categories", categories)
        .encode("pending", pending)
        .take();
}

NotificationCenterState NotificationCenterState::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    NotificationCenterState state;
    // An absent or null status keeps the default, notDetermined.
    if (const std::optional<JsonValue> status = object.at("authorizationStatus");
        status && !status->isNull()) {
        const std::optional<AuthorizationStatus> known =
            authorizationStatusFromName(status->decode<std::string>());
        // An unknown name is an error rather than notDetermined, so a misspelt status is not
        // silently taken as a fresh start.
        if (!known) {
            status->throwDataCorrupted("Unknown authorization status");
        }
        state.authorizationStatus = *known;
    }
    // Absent lists read as empty, so an empty JSON object decodes to the default state.
    state.categories = object.decodeIfPresent<std::vector<NotificationCategory>>("categories")
                           .value_or(std::vector<NotificationCategory>{});
    state.pending =
        object.decodeIfPresent<std::vector<Pending>>("pending").value_or(std::vector<Pending>{});
    return state;
}

} // namespace Platform::Notifications
