/*
 * Passes lines through a bounded queue to one worker thread, which writes them to loggers. A call
 * to log takes a snapshot of the logger list, escapes the text and hands both to enqueue; run
 * takes entries off in order and write delivers them. Sequence numbers tell a synchronous caller
 * when its entry is done. The logger list and the queue have separate mutexes, so changing loggers
 * never waits for a write.
 */
#include "Platform/Logging/SharedLog.h"

#include "Platform/Logging/LogText.h"

#include <algorithm>
#include <utility>

namespace Platform::Logging {

SharedLog::SharedLog()
    : m_loggers(std::make_shared<const Nodes>()) {
    // Started in the body, when every member the worker uses has been constructed.
    m_worker = std::thread([this] { run(); });
    m_workerId = m_worker.get_id();
}

SharedLog::~SharedLog() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Both kinds of waiter test m_stopping: the worker wakes to drain the queue and end, and
    // callers blocked on a full queue wake to write their own lines.
    m_queued.notify_all();
    m_room.notify_all();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

SharedLog &SharedLog::shared() {
    static SharedLog log;
    return log;
}

std::shared_ptr<const SharedLog::Nodes> SharedLog::currentLoggers() const {
    const std::lock_guard lock(m_loggersMutex);
    return m_loggers;
}

void SharedLog::replaceLoggers(const std::function<void(Nodes &)> &change) {
    // Lines already queued keep the list they were logged with, so the list is replaced, never
    // changed in place.
    const std::lock_guard lock(m_loggersMutex);
    auto nodes = std::make_shared<Nodes>(*m_loggers);
    change(*nodes);
    m_loggers = std::move(nodes);
}

void SharedLog::addLogger(std::shared_ptr<AbstractLogger> logger, LogLevel level) {
    if (!logger) {
        return;
    }
    replaceLoggers([&](Nodes &nodes) { nodes.push_back({std::move(logger), level}); });
}

void SharedLog::removeLogger(const std::shared_ptr<AbstractLogger> &logger) {
    replaceLoggers([&](Nodes &nodes) {
        std::erase_if(nodes, [&](const Node &node) { return node.logger == logger; });
    });
}

void SharedLog::removeAllLoggers() {
    replaceLoggers([](Nodes &nodes) { nodes.clear(); });
}

std::vector<std::shared_ptr<AbstractLogger>> SharedLog::allLoggers() const {
    const auto nodes = currentLoggers();
    std::vector<std::shared_ptr<AbstractLogger>> loggers;
    loggers.reserve(nodes->size());
    for (const Node &node : *nodes) {
        loggers.push_back(node.logger);
    }
    return loggers;
}

void SharedLog::log(bool asynchronous, LogMessage message) {
    try {
        auto loggers = currentLoggers();
        // Tested before the text is escaped or queued, so a line that no logger wants costs little
        // and takes no room in the queue.
        const bool anyTakesIt = std::any_of(loggers->begin(), loggers->end(), [&](const Node &n) {
            return n.level.contains(message.flag);
        });
        if (!anyTakesIt) {
            return;
        }
        // Every logger gets one line, whatever outside text the message holds.
        makeOneLine(message.message);
        Entry entry;
        entry.message = std::move(message);
        entry.loggers = std::move(loggers);
        entry.flushAfter = !asynchronous;
        enqueue(std::move(entry), !asynchronous);
    } catch (...) {
        // Logging never fails its caller.
    }
}

void SharedLog::flush() {
    try {
        Entry entry;
        entry.loggers = currentLoggers();
        entry.flushAfter = true;
        // With no message in the entry, write skips the level test and flushes every logger in the
        // snapshot.
        enqueue(std::move(entry), true);
    } catch (...) {
    }
}

void SharedLog::enqueue(Entry entry, bool wait) {
    // A logger that logs from inside the worker would wait for itself: write in place instead.
    if (onWorkerThread()) {
        write(entry);
        return;
    }
    std::unique_lock lock(m_mutex);
    m_room.wait(lock, [this] { return m_queue.size() < maximumQueueSize || m_stopping; });
    if (m_stopping) {
        lock.unlock();
        write(entry);
        return;
    }
    // Numbered and pushed under one lock, so numbers rise in queue order. A caller holding 7 can
    // return once m_lastWritten is 7 or more, since entries 1 to 6 went before it.
    const std::uint64_t sequence = ++m_lastQueued;
    entry.sequence = sequence;
    m_queue.push_back(std::move(entry));
    m_queued.notify_one();
    if (wait) {
        m_written.wait(lock, [&] { return m_lastWritten >= sequence; });
    }
}

void SharedLog::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // Checked instead of m_stopping, so that a stop still drains the queue first.
        if (m_queue.empty()) {
            return; // stopping, and everything queued is written
        }
        Entry entry = std::move(m_queue.front());
        m_queue.pop_front();
        m_room.notify_one();
        // Loggers run without the lock, so callers can go on queueing during a slow write.
        lock.unlock();
        write(entry);
        lock.lock();
        m_lastWritten = entry.sequence;
        m_written.notify_all();
    }
}

void SharedLog::write(const Entry &entry) {
    for (const Node &node : *entry.loggers) {
        if (entry.message && !node.level.contains(entry.message->flag)) {
            continue;
        }
        try {
            if (entry.message) {
                node.logger->logMessage(*entry.message);
            }
            if (entry.flushAfter) {
                node.logger->flush();
            }
        } catch (...) {
            // One failing logger must not keep the line from the others.
        }
    }
}

} // namespace Platform::Logging
