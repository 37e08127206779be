#pragma once

#include "Platform/Analytics/EventLogger.h"

#include <filesystem>
#include <mutex>
#include <string>

namespace Platform::Analytics {

// Appends each event as one line of JSON to a file:
//   {"time":"2024-05-01T12:30:00Z","event":"wheel_spin","parameters":{"allow_repeats":true}}
// The file (mode 0600) and its folder are made on the first event. Each line is written with
// one append, so lines of several threads or processes never interleave. A failed write is
// dropped: analytics never disturbs the app.
class JsonLinesEventLogger final : public EventLogger {
public:
    explicit JsonLinesEventLogger(std::filesystem::path file = defaultFile());

    // <home>/Library/analytics.jsonl of the installation.
    static std::filesystem::path defaultFile();

    const std::filesystem::path &file() const { return m_file; }

    void logEvent(const AnalyticsEvent &event) override;

    // The line written for an event, without its line feed.
    static std::string line(const AnalyticsEvent &event, const std::string &time);

private:
    std::filesystem::path m_file;
    std::mutex m_mutex;
};

} // namespace Platform::Analytics
