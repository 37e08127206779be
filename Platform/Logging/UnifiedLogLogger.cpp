/*
 * Hands each line either to a caller's function or to a pair of spdlog sinks. The choice is fixed
 * at construction: the sinks are made only when no function is given, so exactly one of the two is
 * there to use.
 */
#include "Platform/Logging/UnifiedLogLogger.h"

#include "Platform/Logging/SpdlogMessage.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/sinks/syslog_sink.h>
#include <string>
#include <syslog.h>

namespace Platform::Logging {

struct UnifiedLogLogger::Sinks {
    Sinks()
        : system(std::string(subsystem), LOG_PID, LOG_USER, false) {
        // Prints the message text alone, without spdlog's usual time and level prefix.
        error.set_pattern("%v");
    }

    spdlog::sinks::syslog_sink_mt system;
    spdlog::sinks::stderr_sink_mt error;
};

std::shared_ptr<UnifiedLogLogger> UnifiedLogLogger::shared() {
    static const auto logger = std::make_shared<UnifiedLogLogger>();
    return logger;
}

UnifiedLogLogger::UnifiedLogLogger(LineSink sink)
    : m_sink(std::move(sink)) {
    if (!m_sink) {
        m_sinks = std::make_unique<Sinks>();
    }
}

// Defined here because unique_ptr can delete Sinks only where that type is complete.
UnifiedLogLogger::~UnifiedLogLogger() = default;

void UnifiedLogLogger::logMessage(const LogMessage &message) {
    if (m_sink) {
        m_sink(message.flag, message.message);
        return;
    }
    const spdlog::details::log_msg line = toSpdlogMessage(message);
    m_sinks->system.log(line);
    m_sinks->error.log(line);
}

void UnifiedLogLogger::flush() {
    if (m_sinks) {
        m_sinks->error.flush();
    }
}

} // namespace Platform::Logging
