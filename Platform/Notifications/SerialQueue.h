#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Platform::Notifications {

// Runs work items one at a time, in the order posted, on a thread of its own. Plain work only
// (no Qt objects that need an event loop live here). Work must not throw.
class SerialQueue {
public:
    SerialQueue();
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;
    // Runs the work posted so far, then ends the thread.
    ~SerialQueue();

    // Queues `work` and returns at once. Callable from any thread, the queue's own included.
    void post(std::function<void()> work);

    // Returns once every item posted so far, and everything those items posted in turn, has
    // run. Not callable from the queue itself.
    void waitUntilIdle();

    bool isCurrent() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_work;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace Platform::Notifications
