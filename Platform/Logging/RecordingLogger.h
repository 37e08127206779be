#pragma once

#include "Platform/Logging/AbstractLogger.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform::Logging {

// A logger for tests: keeps every line it is given, with the thread that wrote it, and can be
// made slow to show what a caller waits for.
class RecordingLogger final : public AbstractLogger {
public:
    struct Record {
        LogMessage message;
        std::thread::id thread;
    };

    void logMessage(const LogMessage &message) override;
    void flush() override;

    std::vector<Record> records() const;
    // The texts, in the order written.
    std::vector<std::string> lines() const;
    std::size_t flushCount() const;

    // Each line takes this long to write.
    void setWriteDelay(std::chrono::milliseconds delay);

    // Waits until `count` lines are written; false after `timeout`.
    bool waitForLines(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Record> m_records;
    std::size_t m_flushCount = 0;
    std::chrono::milliseconds m_delay{0};
};

} // namespace Platform::Logging
