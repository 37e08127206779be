#pragma once

#include "ZerezozuCore/JsonCoding.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Notifications {

// A kind of notification the app posts, with the actions offered on it.
struct NotificationCategory {
    static constexpr std::string_view typeName = "NotificationCategory";

    std::string identifier;
    std::vector<std::string> actionIdentifiers;
    std::vector<std::string> intentIdentifiers;

    bool operator==(const NotificationCategory &) const = default;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static NotificationCategory decode(const ZerezozuCore::JsonValue &value);
};

} // namespace Platform::Notifications
