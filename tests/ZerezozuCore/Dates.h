#pragma once

#include "ZerezozuCore/Date.h"

namespace ZerezozuCore::Testing {

// The date `seconds` after the reference date: the tests' fixed points in time.
inline Date at(double seconds) {
    return Date::fromTimeIntervalSinceReferenceDate(seconds);
}

} // namespace ZerezozuCore::Testing
