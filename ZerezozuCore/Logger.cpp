#include "ZerezozuCore/Logger.h"

#include "ZerezozuCore/DefaultLogger.h"

#include <mutex>
#include <utility>

namespace ZerezozuCore {

namespace {

struct LoggerSlot {
    std::mutex mutex;
    std::shared_ptr<ZerezozuLoggerProtocol> logger;
};

LoggerSlot &loggerSlot() {
    static LoggerSlot slot;
    return slot;
}

} // namespace

namespace ZerezozuLoggerConfig {

std::shared_ptr<ZerezozuLoggerProtocol> logger() {
    LoggerSlot &slot = loggerSlot();
    const std::lock_guard lock(slot.mutex);
    if (!slot.logger) {
        slot.logger = std::make_shared<DefaultLogger>();
    }
    // A copy: a caller keeps logging to the logger it read even if another thread replaces it.
    return slot.logger;
}

void setLogger(std::shared_ptr<ZerezozuLoggerProtocol> logger) {
    LoggerSlot &slot = loggerSlot();
    std::shared_ptr<ZerezozuLoggerProtocol> previous;
    {
        const std::lock_guard lock(slot.mutex);
        previous = std::exchange(slot.logger, std::move(logger));
    }
    // `previous` is released here, outside the lock, in case its destructor logs.
}

} // namespace ZerezozuLoggerConfig

namespace Logger {

void debug(std::string_view message, std::string_view file) {
    ZerezozuLoggerConfig::logger()->debug(message, file);
}

void info(std::string_view message, std::string_view file) {
    ZerezozuLoggerConfig::logger()->info(message, file);
}

void warn(std::string_view message, std::string_view file) {
    ZerezozuLoggerConfig::logger()->warn(message, file);
}

void error(std::string_view message, std::string_view file) {
    ZerezozuLoggerConfig::logger()->error(message, file);
}

} // namespace Logger

} // namespace ZerezozuCore
