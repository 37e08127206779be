/*
 * Copies each message into a list guarded by one mutex, so readers on other threads get whole
 * snapshots. Each append signals a condition variable, which lets a test block until enough
 * records exist.
 */
#include "Platform/Logging/RecordingLogger.h"

namespace Platform::Logging {

void RecordingLogger::logMessage(const LogMessage &message) {
    // The delay is copied out and slept through without the lock, so a slow write does not hold up
    // readers or setWriteDelay.
    std::chrono::milliseconds delay;
    {
        const std::lock_guard lock(m_mutex);
        delay = m_delay;
    }
    if (delay.count() > 0) {
        std::this_thread::sleep_for(delay);
    }
    {
        const std::lock_guard lock(m_mutex);
        m_records.push_back({message, std::this_thread::get_id()});
    }
    m_changed.notify_all();
}

void RecordingLogger::flush() {
    const std::lock_guard lock(m_mutex);
    m_flushCount += 1;
}

std::vector<RecordingLogger::Record> RecordingLogger::records() const {
    const std::lock_guard lock(m_mutex);
    return m_records;
}

std::vector<std::string> RecordingLogger::lines() const {
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> lines;
    lines.reserve(m_records.size());
    for (const Record &record : m_records) {
        lines.push_back(record.message.message);
    }
    return lines;
}

std::size_t RecordingLogger::flushCount() const {
    const std::lock_guard lock(m_mutex);
    return m_flushCount;
}

void RecordingLogger::setWriteDelay(std::chrono::milliseconds delay) {
    const std::lock_guard lock(m_mutex);
    m_delay = delay;
}

bool RecordingLogger::waitForLines(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    // The condition is tested before any waiting, so lines recorded earlier count and a count of 0
    // succeeds at once.
    return m_changed.wait_for(lock, timeout, [&] { return m_records.size() >= count; });
}

} // namespace Platform::Logging
