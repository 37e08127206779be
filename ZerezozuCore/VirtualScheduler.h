#pragma once

#include "ZerezozuCore/Scheduler.h"

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace ZerezozuCore {

// A scheduler whose time moves only when a test moves it. Work runs on the thread that calls
// advance() or runUntilIdle(), in order of due time, work due at the same time in the order it
// was scheduled. schedule() and cancel() may be called from other threads.
class VirtualScheduler final : public Scheduler {
public:
    explicit VirtualScheduler(TimePoint start = TimePoint{});
    ~VirtualScheduler() override;

    TimePoint now() const override;
    TaskId schedule(Duration delay, std::function<void()> work) override;
    void cancel(TaskId id) override;

    // Moves time forward by `by`, running every task that falls due on the way at its own due
    // time, including tasks scheduled by those tasks. Ends with now() == start + `by`.
    void advance(Duration by);

    // Runs tasks, moving time to each one's due time, until none is left. Returns how many ran.
    // Throws std::runtime_error after `maxTasks` tasks when work is still pending, so that a
    // repeating timer left running fails the test instead of hanging it.
    std::size_t runUntilIdle(std::size_t maxTasks = 100'000);

    std::size_t pendingCount() const;

private:
    using Key = std::pair<TimePoint, TaskId>;

    // Takes the earliest task due at or before `limit` and moves time to it.
    std::function<void()> takeNextDue(TimePoint limit);

    mutable std::mutex m_mutex;
    TimePoint m_now;
    std::uint64_t m_lastId = 0;
    std::map<Key, std::function<void()>> m_tasks;
    std::unordered_map<TaskId, TimePoint> m_dueTimes;
};

} // namespace ZerezozuCore
