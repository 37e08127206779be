#pragma once

#include "Platform/Analytics/EventLogger.h"

#include <mutex>
#include <vector>

namespace Platform::Analytics {

// Keeps every event it is given, for tests.
class RecordingEventLogger final : public EventLogger {
public:
    void logEvent(const AnalyticsEvent &event) override;

    std::vector<AnalyticsEvent> events() const;
    // The events with the name, in order.
    std::vector<AnalyticsEvent> events(const std::string &name) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<AnalyticsEvent> m_events;
};

} // namespace Platform::Analytics
