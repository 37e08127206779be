#pragma once

#include "Platform/Logging/AbstractLogger.h"
#include "Platform/Logging/LogLevel.h"
#include "Platform/Logging/LogMessage.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Platform::Logging {

// Fans every line out to the loggers added to it. Lines are written by one worker thread of its
// own, in the order they were logged, so logging costs the caller no more than queueing a line.
// A line reaches the loggers that were added when it was logged; with none, it is dropped.
class SharedLog {
public:
    // Logging callers wait for room once this many lines are queued, so a runaway loop cannot
    // eat the memory.
    static constexpr std::size_t maximumQueueSize = 1000;

    SharedLog();
    // Writes every line still queued, then stops the worker.
    ~SharedLog();
    SharedLog(const SharedLog &) = delete;
    SharedLog &operator=(const SharedLog &) = delete;

    // The log of the process, made on first use.
    static SharedLog &shared();

    // Adds a logger for the lines whose flag `level` holds. Any thread.
    void addLogger(std::shared_ptr<AbstractLogger> logger, LogLevel level = LogLevel::all());
    void removeLogger(const std::shared_ptr<AbstractLogger> &logger);
    void removeAllLoggers();
    std::vector<std::shared_ptr<AbstractLogger>> allLoggers() const;

    // Hands the line to the loggers, made one line first (makeOneLine: control characters in
    // it are escaped). Asynchronous: queued, and the call returns at once.
    // Synchronous: the call returns once every line queued before it and this one are written
    // and the loggers are flushed. Never throws; any thread.
    void log(bool asynchronous, LogMessage message);

    // Returns once every line queued so far is written and the loggers are flushed.
    void flush();

private:
    struct Node {
        std::shared_ptr<AbstractLogger> logger;
        LogLevel level;
    };
    using Nodes = std::vector<Node>;

    struct Entry {
        std::optional<LogMessage> message; // none for a bare flush
        std::shared_ptr<const Nodes> loggers;
        bool flushAfter = false;
        std::uint64_t sequence = 0;
    };

    std::shared_ptr<const Nodes> currentLoggers() const;
    void replaceLoggers(const std::function<void(Nodes &)> &change);
    // Queues the entry (waiting for room) and, when `wait` is set, returns once it is written.
    void enqueue(Entry entry, bool wait);
    void run();
    static void write(const Entry &entry);
    bool onWorkerThread() const { return std::this_thread::get_id() == m_workerId; }

    mutable std::mutex m_loggersMutex;
    std::shared_ptr<const Nodes> m_loggers;

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_written;
    std::condition_variable m_room;
    std::deque<Entry> m_queue;
    std::uint64_t m_lastQueued = 0;
    std::uint64_t m_lastWritten = 0;
    bool m_stopping = false;

    std::thread m_worker;
    std::thread::id m_workerId;
};

} // namespace Platform::Logging
