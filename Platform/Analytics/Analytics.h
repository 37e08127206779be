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

// The logger events go to now: the one installed in its ServiceSlot (the app container's, a
// recording one in tests), else the live one.
std::shared_ptr<EventLogger> eventLogger();
// The JsonLinesEventLogger of this process, made on first use, so the installation's home is
// read once it is settled.
std::shared_ptr<EventLogger> liveEventLogger();

} // namespace Platform::Analytics
