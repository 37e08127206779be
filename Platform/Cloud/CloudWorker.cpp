#include "Platform/Cloud/CloudWorker.h"

namespace Platform::Cloud {

std::atomic<std::size_t> CloudWorker::s_inFlight{0};

CloudWorker::CloudWorker(ZerezozuCore::Scheduler &scheduler)
    : m_scheduler(scheduler)
    , m_thread([this] { loop(); }) {}

CloudWorker::~CloudWorker() {
    m_alive.reset();
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_jobs);
    }
    m_wake.notify_one();
    m_thread.join();
    s_inFlight -= dropped.size();
}

void CloudWorker::post(std::function<void()> job) {
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void CloudWorker::loop() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

} // namespace Platform::Cloud
