#pragma once

#include "Platform/Analytics/AnalyticsEvent.h"
#include "Platform/Analytics/EventLogger.h"

#include <memory>
#include <string>

// The app's analytics: one named event with its parameters at a time. Events go to the
// installed event logger, by default a JsonLinesEventLogger on the installation's
// Library/analytics.jsonl. Any thread.
namespace Platform::Analytics {

void logEvent(std::string name, Parameters parameters = {});

// The logger events go to now.
std::shared_ptr<EventLogger> eventLogger();
// Installs a logger (a recording one in tests); nullptr goes back to the default.
void setEventLogger(std::shared_ptr<EventLogger> logger);

} // namespace Platform::Analytics
