#pragma once

#include <cstdint>
#include <string_view>

namespace Platform::Logging {

// The severity of one line. A LogLevel is a set of these flags.
enum class LogFlag : std::uint32_t {
    error = 1U << 0,
    warning = 1U << 1,
    info = 1U << 2,
};

// "error", "warning", "info".
constexpr std::string_view flagName(LogFlag flag) {
    switch (flag) {
    case LogFlag::error:
        return "error";
    case LogFlag::warning:
        return "warning";
    case LogFlag::info:
        return "info";
    }
    return "unknown";
}

} // namespace Platform::Logging
