/*
 * Two separate process-wide atomics hold the settings. Relaxed order is enough because each value
 * stands alone and no other data is published through it; a concurrent reader just sees the former
 * or the new setting.
 */
#include "Platform/Logging/LogSettings.h"

#include <atomic>

namespace Platform::Logging::LogSettings {

namespace {

std::atomic<std::uint32_t> levelBits{LogLevel::all().bits()};
std::atomic<bool> asynchronous{true};

} // namespace

LogLevel dynamicLogLevel() {
    return LogLevel::fromBits(levelBits.load(std::memory_order_relaxed));
}

void setDynamicLogLevel(LogLevel level) {
    levelBits.store(level.bits(), std::memory_order_relaxed);
}

bool asynchronousLogging() {
    return asynchronous.load(std::memory_order_relaxed);
}

void setAsynchronousLogging(bool enabled) {
    asynchronous.store(enabled, std::memory_order_relaxed);
}

} // namespace Platform::Logging::LogSettings
