#include "ZerezozuCore/Throttler.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace ZerezozuCore {

struct Throttler::State {
    State(Scheduler &s, Scheduler::Duration i)
        : scheduler(s)
        , interval(i) {}

    // Drops the waiting closure, cancels every delivery and forgets the interval. The closures
    // are destroyed and the deliveries cancelled after the mutex is released, in case a
    // closure owns something that uses this throttler when it goes; bumping the generation
    // first keeps a delivery that slips through in the meantime from running.
    void reset() {
        std::function<void()> dropped;
        std::vector<TaskId> tasks;
        {
            const std::lock_guard lock(mutex);
            ++generation;
            dropped = std::exchange(waiting, nullptr);
            for (const auto &[delivery, id] : immediateTasks) {
                tasks.push_back(id);
            }
            immediateTasks.clear();
            tasks.push_back(std::exchange(intervalEndTask, TaskId::none));
            intervalEnd.reset();
        }
        for (const TaskId id : tasks) {
            scheduler.cancel(id);
        }
    }

    Scheduler &scheduler;
    const Scheduler::Duration interval;

    std::mutex mutex;
    // Bumped by reset(): a delivery that was already on its way out of the scheduler when it
    // was cancelled sees a newer generation and does not run its closure.
    std::uint64_t generation = 0;
    std::optional<Scheduler::TimePoint> intervalEnd;
    std::function<void()> waiting;
    TaskId intervalEndTask = TaskId::none;
    // Deliveries "at once" not yet run, by a number of our own (a closure cannot know the id the
    // scheduler gives it). Only a zero interval lets more than one be on its way.
    std::uint64_t lastDelivery = 0;
    std::vector<std::pair<std::uint64_t, TaskId>> immediateTasks;
};

namespace {

Scheduler::Duration toSchedulerDuration(std::chrono::duration<double> interval) {
    if (!(interval > std::chrono::duration<double>::zero())) {
        return Scheduler::Duration::zero();
    }
    return std::chrono::round<Scheduler::Duration>(interval);
}

} // namespace

Throttler::Throttler(std::chrono::duration<double> minimumInterval, Scheduler &scheduler)
    : m_minimumInterval(minimumInterval)
    , m_state(std::make_shared<State>(scheduler, toSchedulerDuration(minimumInterval))) {}

Throttler::~Throttler() {
    m_state->reset();
}

void Throttler::cancel() {
    m_state->reset();
}

void Throttler::perform(std::function<void()> action) {
    State &state = *m_state;
    const std::weak_ptr<State> weakState = m_state;
    const std::lock_guard lock(state.mutex);
    const auto now = state.scheduler.now();
    const std::uint64_t generation = state.generation;

    if (state.intervalEndTask != TaskId::none) {
        // The end of the interval is already booked (its delivery may be overdue): be the latest.
        // The replaced closure is destroyed outside the lock, with `action`.
        std::swap(state.waiting, action);
        return;
    }

    if (state.intervalEnd && now < *state.intervalEnd) {
        state.waiting = std::move(action);
        state.intervalEndTask =
            state.scheduler.schedule(*state.intervalEnd - now, [weakState, generation] {
                const auto shared = weakState.lock();
                if (!shared) {
                    return;
                }
                std::function<void()> latest;
                {
                    const std::lock_guard innerLock(shared->mutex);
                    if (shared->generation != generation) {
                        return;
                    }
                    shared->intervalEndTask = TaskId::none;
                    latest = std::exchange(shared->waiting, nullptr);
                    shared->intervalEnd = shared->scheduler.now() + shared->interval;
                }
                // Outside the lock: the closure may perform again.
                latest();
            });
        return;
    }

    // Idle: deliver this one at once and open an interval from now.
    state.intervalEnd = now + state.interval;
    const std::uint64_t delivery = ++state.lastDelivery;
    const TaskId id = state.scheduler.schedule(
        Scheduler::Duration::zero(), [weakState, generation, delivery, action = std::move(action)] {
            const auto shared = weakState.lock();
            if (!shared) {
                return;
            }
            {
                const std::lock_guard innerLock(shared->mutex);
                if (shared->generation != generation) {
                    return;
                }
                std::erase_if(shared->immediateTasks,
                              [delivery](const auto &task) { return task.first == delivery; });
            }
            action();
        });
    state.immediateTasks.emplace_back(delivery, id);
}

} // namespace ZerezozuCore
