/*
 * Runs posted work on one thread, taking items from the front of a deque. One condition variable
 * serves both directions: it wakes the worker for new work or stopping, and waiters when an item
 * ends, hence notify_all throughout.
 */
#include "Platform/Notifications/SerialQueue.h"

#include <utility>

namespace Platform::Notifications {

// The thread starts at once and uses the other members, so m_thread must stay declared last.
SerialQueue::SerialQueue()
    : m_thread([this] { run(); }) {}

SerialQueue::~SerialQueue() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void SerialQueue::post(std::function<void()> work) {
    {
        const std::lock_guard lock(m_mutex);
        m_work.push_back(std::move(work));
    }
    m_changed.notify_all();
}

void SerialQueue::waitUntilIdle() {
    std::unique_lock lock(m_mutex);
    // An item leaves the deque before it runs, so an empty deque alone does not mean idle.
    m_changed.wait(lock, [this] { return m_work.empty() && !m_running; });
}

void SerialQueue::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_work.empty() || m_stopping; });
        if (m_work.empty()) {
            return; // stopping, and everything posted has run
        }
        std::function<void()> work = std::move(m_work.front());
        m_work.pop_front();
        m_running = true;
        // Work runs unlocked so that it can post further items.
        lock.unlock();
        try {
            work();
        } catch (...) {
            // A failing item must not take the queue, and every later answer, down with it.
        }
        lock.lock();
        m_running = false;
        m_changed.notify_all();
    }
}

} // namespace Platform::Notifications
