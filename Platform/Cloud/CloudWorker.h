#pragma once

#include "ZerezozuCore/Scheduler.h"

#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace Platform::Cloud {

// A thread of one sync engine's own for its record database work, so that the main thread
// never waits for SQLite. Jobs run one at a time in the order they were given; a coroutine that
// awaits run() is resumed from the scheduler (the main thread) with the job's result, or the
// exception it threw.
//
// Whatever a job touches lives on the worker and is used there only; the objects it hands back
// are values. Going away, the worker finishes the job it is running (a job is short: one
// batch), drops the ones waiting and resumes nobody.
class CloudWorker {
public:
    explicit CloudWorker(ZerezozuCore::Scheduler &scheduler);
    CloudWorker(const CloudWorker &) = delete;
    CloudWorker &operator=(const CloudWorker &) = delete;
    ~CloudWorker();

    template<class Job>
    class Awaiter;

    // co_await worker.run(job): `job` runs on the worker thread.
    template<class Job>
    Awaiter<Job> run(Job job) {
        return Awaiter<Job>(*this, std::move(job));
    }

    // Jobs of every worker in the process given but not yet handed back to their scheduler. A
    // test that moves virtual time waits while there are any.
    static std::size_t jobsInFlight() { return s_inFlight.load(); }

private:
    void post(std::function<void()> job);
    void loop();

    ZerezozuCore::Scheduler &m_scheduler;
    // Alive as long as the worker: a result arriving later finds it gone and resumes nobody.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;

    static std::atomic<std::size_t> s_inFlight;
};

template<class Job>
class CloudWorker::Awaiter {
public:
    using Result = std::invoke_result_t<Job &>;

    Awaiter(CloudWorker &worker, Job job)
        : m_worker(worker)
        , m_job(std::move(job))
        , m_outcome(std::make_shared<Outcome>()) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiting) {
        ++s_inFlight;
        m_worker.post([job = std::move(m_job), outcome = m_outcome, waiting,
                       scheduler = &m_worker.m_scheduler,
                       alive = std::weak_ptr<bool>(m_worker.m_alive)]() mutable {
            try {
                if constexpr (std::is_void_v<Result>) {
                    job();
                } else {
                    outcome->value.emplace(job());
                }
            } catch (...) {
                outcome->error = std::current_exception();
            }
            scheduler->schedule(ZerezozuCore::Scheduler::Duration::zero(), [waiting, alive] {
                if (alive.lock()) {
                    waiting.resume();
                }
            });
            --s_inFlight;
        });
    }

    Result await_resume() {
        if (m_outcome->error) {
            std::rethrow_exception(m_outcome->error);
        }
        if constexpr (!std::is_void_v<Result>) {
            return std::move(*m_outcome->value);
        }
    }

private:
    struct Outcome {
        std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> value;
        std::exception_ptr error;
    };

    CloudWorker &m_worker;
    Job m_job;
    std::shared_ptr<Outcome> m_outcome;
};

} // namespace Platform::Cloud
