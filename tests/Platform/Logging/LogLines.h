#pragma once

#include "Platform/Logging/LogMessage.h"

#include <string>
#include <utility>

namespace Platform::Logging::Testing {

// A message of `text` at `flag`, as a logger is handed one.
inline LogMessage line(std::string text, LogFlag flag = LogFlag::info) {
    LogMessage message;
    message.message = std::move(text);
    message.flag = flag;
    return message;
}

} // namespace Platform::Logging::Testing
