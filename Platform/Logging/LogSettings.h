#pragma once

#include "Platform/Logging/LogLevel.h"

// Process-wide switches that every log call reads. The app never changes them: every level is
// written, and info and warning lines are written asynchronously.
namespace Platform::Logging::LogSettings {

// The flags the log functions write at all (all by default). Any thread.
LogLevel dynamicLogLevel();
void setDynamicLogLevel(LogLevel level);

// Whether lines that may be written asynchronously are (on by default). When off, every line
// is written before its call returns. Any thread.
bool asynchronousLogging();
void setAsynchronousLogging(bool enabled);

} // namespace Platform::Logging::LogSettings
