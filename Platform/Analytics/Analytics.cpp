/*
 * Routes each event to the logger that is current at that moment. logEvent() asks eventLogger()
 * anew on each call, so nothing here holds on to a logger that has since been replaced.
 */
#include "Platform/Analytics/Analytics.h"

#include "Platform/Analytics/JsonLinesEventLogger.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <utility>

namespace Platform::Analytics {

std::shared_ptr<EventLogger> liveEventLogger() {
    static const std::shared_ptr<EventLogger> logger = std::make_shared<JsonLinesEventLogger>();
    return logger;
}

std::shared_ptr<EventLogger> eventLogger() {
    return ZerezozuCore::ServiceSlot<EventLogger>::installedOr(&liveEventLogger);
}

void logEvent(std::string name, Parameters parameters) {
    eventLogger()->logEvent(AnalyticsEvent{std::move(name), std::move(parameters)});
}

} // namespace Platform::Analytics
