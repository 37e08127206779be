#include "Platform/Analytics/Analytics.h"

#include "Platform/Analytics/JsonLinesEventLogger.h"

#include <mutex>
#include <utility>

namespace Platform::Analytics {
namespace {

std::mutex loggerMutex;
std::shared_ptr<EventLogger> installedLogger;

} // namespace

std::shared_ptr<EventLogger> eventLogger() {
    const std::lock_guard lock(loggerMutex);
    if (!installedLogger) {
        // Made on first use, so the installation's home is read once it is settled.
        installedLogger = std::make_shared<JsonLinesEventLogger>();
    }
    return installedLogger;
}

void setEventLogger(std::shared_ptr<EventLogger> logger) {
    const std::lock_guard lock(loggerMutex);
    installedLogger = std::move(logger);
}

void logEvent(std::string name, Parameters parameters) {
    eventLogger()->logEvent(AnalyticsEvent{std::move(name), std::move(parameters)});
}

} // namespace Platform::Analytics
