#pragma once

#include "Platform/Logging/FileLogger.h"
#include "Platform/SingleInstance/SingleInstance.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace LoggingSetup {

// The build numbers the version banner reports: this launch's and the one before.
struct BuildNumbers {
    std::int64_t current = 0;
    std::int64_t last = 0;
};

} // namespace LoggingSetup

// Installs the app log's two loggers, the system log and the rolling file log (a new file every
// day, the newest 15 kept), then writes the launch banner and, from the main loop once it runs,
// the version banner with the build numbers `buildNumbers` gives then (none: 0 and 0). Call it
// once, on the main thread, right after the application object exists: lines logged before it
// reach no logger. Later calls do nothing.
void setupLogging(std::function<LoggingSetup::BuildNumbers()> buildNumbers);

// The one file logger of the process, over the app's logs folder; made on first use. The help
// screens read its list of files.
std::shared_ptr<Platform::Logging::FileLogger> fileLogger();

namespace LoggingSetup {

inline constexpr std::string_view launchBanner =
    "🚀 ==================== Wheelwise ==================== 🚀";

// What the version banner reports.
struct VersionFacts {
    std::string appVersion;    // "1.0.0 (1)"
    std::string systemVersion; // "26.0"
    std::string deviceModel;   // "iPhone 13"
    std::int64_t currentBuild = 0;
    std::int64_t lastBuild = 0;
};

// "📱 app_version: 1.0.0 (1), os_version: 26.0, device_model: iPhone 13  current_build: 1,
// last_build: 0" (one line).
std::string versionBanner(const VersionFacts &facts);

// The facts of this launch as they stand now, with its build numbers.
VersionFacts currentVersionFacts(const BuildNumbers &buildNumbers);

// Logs each connection the single-instance socket refuses, with the reason (another user's
// peer, a message too long), as a warning: "Refused a connection of another start: <reason>".
void logRefusedConnections(Platform::SingleInstance::SingleInstance &singleInstance);

} // namespace LoggingSetup
