#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <httplib.h>
#include <mutex>

namespace Backend {

// The threads that serve the server's connections, one connection to a thread for as long as
// it stays open. A few threads wait for work; when all are busy, another is started, up to
// `maximum`, and a thread beyond the few ends after a while without work. So clients that
// connect and then say nothing (or very slowly) hold only threads of their own until their
// time-out, never the ones that serve everyone else; only `maximum` of them at once can make
// a new connection wait.
class ConnectionWorkers : public httplib::TaskQueue {
public:
    ConnectionWorkers(std::size_t waiting, std::size_t maximum);
    ~ConnectionWorkers() override;

    void enqueue(std::function<void()> connection) override;
    // Serves what is queued, then waits for every thread to end.
    void shutdown() override;

private:
    void work();

    const std::size_t m_waiting;
    const std::size_t m_maximum;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::condition_variable m_ended;
    std::deque<std::function<void()>> m_connections;
    std::size_t m_threads = 0;
    std::size_t m_idle = 0;
    bool m_stopping = false;
};

} // namespace Backend
