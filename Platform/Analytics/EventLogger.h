#pragma once

#include "Platform/Analytics/AnalyticsEvent.h"

namespace Platform::Analytics {

// Where events go. Called from any thread; never fails its caller.
class EventLogger {
public:
    virtual ~EventLogger() = default;
    virtual void logEvent(const AnalyticsEvent &event) = 0;
};

} // namespace Platform::Analytics
