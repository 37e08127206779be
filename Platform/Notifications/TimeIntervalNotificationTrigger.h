#pragma once

#include "ZerezozuCore/JsonCoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Notifications {

// Fires a notification a number of seconds after it was added, once or again every interval.
struct TimeIntervalNotificationTrigger {
    static constexpr std::string_view typeName = "TimeIntervalNotificationTrigger";

    // A repeating trigger fires at most once a minute.
    static constexpr double minimumRepeatInterval = 60;

    double timeInterval = 0;
    bool repeats = false;

    bool operator==(const TimeIntervalNotificationTrigger &) const = default;

    // Why the centre refuses the trigger: an interval that is not a positive number of seconds,
    // or a repeating one shorter than a minute. None when it is fine.
    std::optional<std::string> problem() const;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static TimeIntervalNotificationTrigger decode(const ZerezozuCore::JsonValue &value);
};

} // namespace Platform::Notifications
