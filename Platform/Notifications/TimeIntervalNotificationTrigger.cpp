/*
 * Checks a time trigger's interval and converts the trigger to and from JSON. Decoding does not
 * check the interval; problem() has to be asked separately.
 */
#include "Platform/Notifications/TimeIntervalNotificationTrigger.h"

#include <cmath>

namespace Platform::Notifications {

std::optional<std::string> TimeIntervalNotificationTrigger::problem() const {
    // NaN would slip past the comparison with 0, and infinity is greater than 0, so both need the
    // finite test.
    if (!std::isfinite(timeInterval) || timeInterval <= 0) {
        return "time interval must be greater than 0";
    }
    // Exactly 60 passes and 59.9 does not; a single shot of 5 seconds is fine.
    if (repeats && timeInterval < minimumRepeatInterval) {
        return "time interval must be at least 60 if repeating";
    }
    return std::nullopt;
}

ZerezozuCore::Json
TimeIntervalNotificationTrigger::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    return ZerezozuCore::JsonObjectWriter(encoder)
        .encode("timeInterval", timeInterval)
        .encode("repeats", repeats)
        .take();
}

TimeIntervalNotificationTrigger
TimeIntervalNotificationTrigger::decode(const ZerezozuCore::JsonValue &value) {
    const ZerezozuCore::JsonObject object = value.object();
    TimeIntervalNotificationTrigger trigger;
    trigger.timeInterval = object.decode<double>("timeInterval");
    // A missing "repeats" reads as a single shot.
    trigger.repeats = object.decodeIfPresent<bool>("repeats").value_or(false);
    return trigger;
}

} // namespace Platform::Notifications
