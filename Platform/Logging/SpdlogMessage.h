#pragma once

#include "Platform/Logging/LogMessage.h"

#include <spdlog/details/log_msg.h>

namespace Platform::Logging {

// The spdlog form of a line, for the spdlog sinks and formatters our loggers write through.
// The result refers to `message`'s text, so it must not outlive it.
inline spdlog::level::level_enum toSpdlogLevel(LogFlag flag) {
    switch (flag) {
    case LogFlag::error:
        return spdlog::level::err;
    case LogFlag::warning:
        return spdlog::level::warn;
    case LogFlag::info:
        return spdlog::level::info;
    }
    return spdlog::level::info;
}

inline spdlog::details::log_msg toSpdlogMessage(const LogMessage &message) {
    return spdlog::details::log_msg(
        message.timestamp, spdlog::source_loc{message.file.c_str(), 0, message.function.c_str()},
        spdlog::string_view_t{}, toSpdlogLevel(message.flag),
        spdlog::string_view_t(message.message.data(), message.message.size()));
}

} // namespace Platform::Logging
