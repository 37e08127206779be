#pragma once

#include "ZerezozuCore/JsonCoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Notifications {

// What a notification shows and carries.
struct NotificationContent {
    static constexpr std::string_view typeName = "NotificationContent";

    std::string title;
    std::optional<std::string> subtitle;
    std::string body;
    // The registered category the notification belongs to; empty for none.
    std::string categoryIdentifier;
    // Notifications of one thread are grouped together; none for the app's default group.
    std::optional<std::string> threadIdentifier;
    // Custom values for whoever handles the notification: a JSON object.
    ZerezozuCore::Json userInfo = ZerezozuCore::Json::object();

    bool operator==(const NotificationContent &) const = default;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static NotificationContent decode(const ZerezozuCore::JsonValue &value);
};

} // namespace Platform::Notifications
