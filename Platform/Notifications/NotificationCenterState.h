#pragma once

#include "Platform/Notifications/AuthorizationStatus.h"
#include "Platform/Notifications/NotificationCategory.h"
#include "Platform/Notifications/NotificationRequest.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/JsonCoding.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Platform::Notifications {

// Everything the desktop centre keeps between launches, as its file holds it:
//     {"authorizationStatus": "provisional",
//      "categories": [{"identifier": "wheelReminder", ...}],
//      "pending": [{"request": {...}, "addedAt": "2024-05-01T12:00:00Z",
//                   "fireDate": "2024-05-03T12:00:00Z"}]}
// The dates are internet date-time text so that a person can read when a request falls due.
struct NotificationCenterState {
    static constexpr std::string_view typeName = "NotificationCenterState";

    struct Pending {
        static constexpr std::string_view typeName = "PendingNotification";

        NotificationRequest request;
        ZerezozuCore::Date addedAt;
        ZerezozuCore::Date fireDate;

        ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
        static Pending decode(const ZerezozuCore::JsonValue &value);
    };

    AuthorizationStatus authorizationStatus = AuthorizationStatus::notDetermined;
    std::vector<NotificationCategory> categories;
    // In the order added.
    std::vector<Pending> pending;

    // The earliest fire date of the pending requests.
    std::optional<ZerezozuCore::Date> nextFireDate() const;

    static ZerezozuCore::JsonCoderSettings fileSettings();

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static NotificationCenterState decode(const ZerezozuCore::JsonValue &value);
};

} // namespace Platform::Notifications
