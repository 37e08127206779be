#pragma once

#include "Platform/Notifications/NotificationContent.h"
#include "Platform/Notifications/TimeIntervalNotificationTrigger.h"
#include "ZerezozuCore/JsonCoding.h"

#include <string>
#include <string_view>

namespace Platform::Notifications {

// One notification to deliver later. Adding a request whose identifier is already pending
// replaces the pending one.
struct NotificationRequest {
    static constexpr std::string_view typeName = "NotificationRequest";

    std::string identifier;
    NotificationContent content;
    TimeIntervalNotificationTrigger trigger;

    bool operator==(const NotificationRequest &) const = default;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static NotificationRequest decode(const ZerezozuCore::JsonValue &value);
};

} // namespace Platform::Notifications
