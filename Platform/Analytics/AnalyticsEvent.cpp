/*
 * Finds a parameter by linear search, so with a duplicate key the earliest entry wins.
 */
#include "Platform/Analytics/AnalyticsEvent.h"

namespace Platform::Analytics {

const ParameterValue *AnalyticsEvent::parameter(const std::string &key) const {
    for (const auto &[parameterName, value] : parameters) {
        if (parameterName == key) {
            // Points into this event's own vector: valid only while the event lives and its
            // parameters stay unchanged.
            return &value;
        }
    }
    return nullptr;
}

} // namespace Platform::Analytics
