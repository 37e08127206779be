#pragma once

#include "Platform/Logging/RecordingLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "tests/Platform/Notifications/NotificationTestSupport.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace GrowthTestSupport {

using NotificationTestSupport::ScopedHome;
using NotificationTestSupport::settle;
using NotificationTestSupport::VirtualTime;

// What the app's log functions write while it lives.
class RecordedLog {
public:
    RecordedLog() { Platform::Logging::SharedLog::shared().addLogger(m_recorder); }
    ~RecordedLog() { Platform::Logging::SharedLog::shared().removeLogger(m_recorder); }
    RecordedLog(const RecordedLog &) = delete;
    RecordedLog &operator=(const RecordedLog &) = delete;

    std::vector<std::string> lines() const {
        Platform::Logging::SharedLog::shared().flush();
        return m_recorder->lines();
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
    std::shared_ptr<Platform::Logging::RecordingLogger> m_recorder =
        std::make_shared<Platform::Logging::RecordingLogger>();
};

} // namespace GrowthTestSupport
