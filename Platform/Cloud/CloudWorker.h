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
// never waits for SQLite. Jobs run one at a time in the order they were given. A job starts as
// soon as it is given; a coroutine that awaits its Request is resumed from the scheduler (the
// main thread) with the job's result, or the exception it threw, so the main thread can do other
// work while the job runs.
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

    template<class T>
    class Request;

    // Starts `job` on the worker thread; co_await the request for its result.
    template<class Job>
    auto start(Job job) -> Request<std::invoke_result_t<Job &>>;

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

// The result of one job, to be awaited once, on the scheduler's thread.
template<class T>
class CloudWorker::Request {
public:
    bool await_ready() const {
        const std::lock_guard lock(m_outcome->mutex);
        return m_outcome->done;
    }

    bool await_suspend(std::coroutine_handle<> waiting) {
        const std::lock_guard lock(m_outcome->mutex);
        if (m_outcome->done) {
            return false;
        }
        m_outcome->waiting = waiting;
        return true;
    }

    T await_resume() {
        if (m_outcome->error) {
            std::rethrow_exception(m_outcome->error);
        }
        if constexpr (!std::is_void_v<T>) {
            return std::move(*m_outcome->value);
        }
    }

private:
    friend class CloudWorker;

    struct Outcome {
        std::mutex mutex;
        bool done = false;
        std::coroutine_handle<> waiting;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        std::exception_ptr error;
    };

    explicit Request(std::shared_ptr<Outcome> outcome)
        : m_outcome(std::move(outcome)) {}

    std::shared_ptr<Outcome> m_outcome;
};

template<class Job>
auto CloudWorker::start(Job job) -> Request<std::invoke_result_t<Job &>> {
    using Result = std::invoke_result_t<Job &>;
    using Outcome = typename Request<Result>::Outcome;
    auto outcome = std::make_shared<Outcome>();
    ++s_inFlight;
    post([job = std::move(job), outcome, scheduler = &m_scheduler,
          alive = std::weak_ptr<bool>(m_alive)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>) {
                job();
            } else {
                outcome->value.emplace(job());
            }
        } catch (...) {
            outcome->error = std::current_exception();
        }
        std::coroutine_handle<> waiting;
        {
            const std::lock_guard lock(outcome->mutex);
            outcome->done = true;
            waiting = outcome->waiting;
        }
        if (waiting) {
            scheduler->schedule(ZerezozuCore::Scheduler::Duration::zero(), [waiting, alive] {
                if (alive.lock()) {
                    waiting.resume();
                }
            });
        }
        --s_inFlight;
    });
    return Request<Result>(std::move(outcome));
}

} // namespace Platform::Cloud
