#pragma once

#include "Platform/Logging/LogFlag.h"

#include <cstdint>

namespace Platform::Logging {

// A set of log flags: the lines a logger takes, or the lines the process writes at all.
class LogLevel {
public:
    constexpr LogLevel() = default;

    static constexpr LogLevel off() { return LogLevel(0); }
    // Every flag, including ones added later.
    static constexpr LogLevel all() { return LogLevel(~std::uint32_t{0}); }
    static constexpr LogLevel fromBits(std::uint32_t bits) { return LogLevel(bits); }

    constexpr LogLevel with(LogFlag flag) const {
        return LogLevel(m_bits | static_cast<std::uint32_t>(flag));
    }
    constexpr LogLevel without(LogFlag flag) const {
        return LogLevel(m_bits & ~static_cast<std::uint32_t>(flag));
    }
    constexpr bool contains(LogFlag flag) const {
        return (m_bits & static_cast<std::uint32_t>(flag)) != 0;
    }
    constexpr std::uint32_t bits() const { return m_bits; }

    friend constexpr bool operator==(LogLevel, LogLevel) = default;

private:
    explicit constexpr LogLevel(std::uint32_t bits)
        : m_bits(bits) {}

    std::uint32_t m_bits = 0;
};

} // namespace Platform::Logging
