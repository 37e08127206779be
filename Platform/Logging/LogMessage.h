#pragma once

#include "Platform/Logging/LogFlag.h"

#include <chrono>
#include <string>

namespace Platform::Logging {

// One line on its way to the loggers.
struct LogMessage {
    std::string message;
    LogFlag flag = LogFlag::info;
    // The logging function that made the line and its source file (not the caller's: callers
    // put their own name into the text).
    std::string function;
    std::string file;
    std::chrono::system_clock::time_point timestamp = std::chrono::system_clock::now();
};

} // namespace Platform::Logging
