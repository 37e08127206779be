#include "Zerezozu/Domain/Store/ZerezozuStoreWriter.h"

#include <utility>

ZerezozuStoreWriter::ZerezozuStoreWriter()
    : m_thread([this] { run(); }) {}

ZerezozuStoreWriter::~ZerezozuStoreWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join(); // the thread runs what is waiting before it ends
}

void ZerezozuStoreWriter::submit(Job job, Lane lane) {
    {
        const std::lock_guard lock(m_mutex);
        const auto [slot, added] = m_waiting.try_emplace(lane);
        if (added) {
            m_order.push_back(lane);
        } else {
            ++m_supersededCount;
            m_superseded.push_back(std::move(slot->second));
        }
        slot->second = std::move(job);
    }
    m_wake.notify_one();
}

void ZerezozuStoreWriter::waitForPendingWrites() {
    std::unique_lock lock(m_mutex);
    if (m_waiting.empty() && !m_running) {
        return;
    }
    m_hurrying = true;
    m_wake.notify_one();
    m_idle.wait(lock, [this] { return m_waiting.empty() && !m_running; });
}

std::chrono::steady_clock::duration ZerezozuStoreWriter::lastJobTime() const {
    const std::lock_guard lock(m_mutex);
    return m_lastJobTime;
}

std::size_t ZerezozuStoreWriter::supersededCount() const {
    const std::lock_guard lock(m_mutex);
    return m_supersededCount;
}

void ZerezozuStoreWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return !m_waiting.empty() || m_stopping; });
        if (!m_superseded.empty()) {
            std::vector<Job> superseded = std::exchange(m_superseded, {});
            lock.unlock();
            superseded.clear();
            lock.lock();
        }
        if (m_waiting.empty()) {
            return; // stopping, and nothing left to write
        }
        if (m_order.front() == mainLane && !m_stopping && !m_hurrying) {
            // Spaced from the last one; a newer write may take its place meanwhile.
            const std::chrono::steady_clock::time_point earliest =
                m_lastMainLaneEnd + mainLaneSpacing * m_lastJobTime;
            if (m_wake.wait_until(lock, earliest, [this] { return m_stopping || m_hurrying; })) {
                continue; // look again at what waits, now without the spacing
            }
        }
        const Lane lane = m_order.front();
        m_order.pop_front();
        Job job = std::move(m_waiting.at(lane));
        m_waiting.erase(lane);
        m_running = true;
        lock.unlock();
        const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        try {
            job();
        } catch (...) {
            // A job reports its own failures; one that throws anyway must not end the thread
            // and with it every later write.
        }
        job = nullptr; // whatever the job holds goes before anyone hears it finished
        const std::chrono::steady_clock::duration took = std::chrono::steady_clock::now() - start;
        lock.lock();
        if (lane == mainLane) {
            m_lastJobTime = took;
            m_lastMainLaneEnd = std::chrono::steady_clock::now();
        }
        m_running = false;
        if (m_waiting.empty()) {
            m_hurrying = false;
            m_idle.notify_all();
        }
    }
}
