/*
 * Collects events in memory in order of arrival, behind one mutex. Readers get copies made under
 * the lock, so they can go through them while other threads keep logging.
 */
#include "Platform/Analytics/RecordingEventLogger.h"

namespace Platform::Analytics {

void RecordingEventLogger::logEvent(const AnalyticsEvent &event) {
    const std::lock_guard lock(m_mutex);
    m_events.push_back(event);
}

std::vector<AnalyticsEvent> RecordingEventLogger::events() const {
    const std::lock_guard lock(m_mutex);
    return m_events;
}

std::vector<AnalyticsEvent> RecordingEventLogger::events(const std::string &name) const {
    std::vector<AnalyticsEvent> named;
    // events() takes the lock itself and returns a copy. Locking here as well would lock a
    // non-recursive mutex twice.
    for (const AnalyticsEvent &event : events()) {
        if (event.name == name) {
            named.push_back(event);
        }
    }
    return named;
}

void RecordingEventLogger::clear() {
    const std::lock_guard lock(m_mutex);
    m_events.clear();
}

} // namespace Platform::Analytics
