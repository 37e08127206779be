#include "ConnectionWorkers.h"

#include <chrono>
#include <thread>

namespace Backend {

namespace {

// How long a thread beyond the waiting few stays without work before it ends.
constexpr std::chrono::seconds spareLifetime{10};

} // namespace

ConnectionWorkers::ConnectionWorkers(std::size_t waiting, std::size_t maximum)
    : m_waiting(waiting)
    , m_maximum(maximum < waiting ? waiting : maximum) {}

ConnectionWorkers::~ConnectionWorkers() {
    shutdown();
}

void ConnectionWorkers::enqueue(std::function<void()> connection) {
    bool startThread = false;
    {
        const std::lock_guard lock(m_mutex);
        m_connections.push_back(std::move(connection));
        if (m_idle < m_connections.size() && m_threads < m_maximum) {
            ++m_threads;
            startThread = true;
        }
    }
    m_changed.notify_one();
    if (startThread) {
        std::thread([this] { work(); }).detach();
    }
}

void ConnectionWorkers::shutdown() {
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_changed.notify_all();
    m_ended.wait(lock, [this] { return m_threads == 0; });
}

void ConnectionWorkers::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        const bool woken = m_changed.wait_for(
            lock, spareLifetime, [this] { return m_stopping || !m_connections.empty(); });
        --m_idle;
        if (m_connections.empty() && (m_stopping || (!woken && m_threads > m_waiting))) {
            break;
        }
        if (m_connections.empty()) {
            continue;
        }
        std::function<void()> connection = std::move(m_connections.front());
        m_connections.pop_front();
        lock.unlock();
        connection();
        lock.lock();
    }
    --m_threads;
    // The last thread out tells shutdown(); the notification is sent under the lock, so the
    // pool cannot be gone before it returns.
    m_ended.notify_all();
}

} // namespace Backend
