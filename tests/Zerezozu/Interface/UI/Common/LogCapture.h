/*
 * Collects what the shared log writes while a test runs: construction registers a recording
 * logger, destruction removes it, and the readers ask that logger for its lines.
 */
#pragma once

#include "Platform/Logging/RecordingLogger.h"
#include "Platform/Logging/SharedLog.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Records the app log's lines for as long as it lives.
class LogCapture {
public:
    LogCapture() { Platform::Logging::SharedLog::shared().addLogger(m_logger); }
    ~LogCapture() { Platform::Logging::SharedLog::shared().removeLogger(m_logger); }
    // A copy would share the logger, and whichever object died first would unregister it for both.
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    std::vector<std::string> lines() const {
        // Flushed first, so that lines logged just before the call are counted too.
        Platform::Logging::SharedLog::shared().flush();
        return m_logger->lines();
    }

    // The lines that contain `text`.
    std::vector<std::string> linesContaining(std::string_view text) const {
        std::vector<std::string> found;
        for (const std::string &line : lines()) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

private:
    std::shared_ptr<Platform::Logging::RecordingLogger> m_logger =
        std::make_shared<Platform::Logging::RecordingLogger>();
};
