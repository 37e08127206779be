#pragma once

#include "ZerezozuCore/Delay.h"
#include "ZerezozuCore/Scheduler.h"

#include <functional>

namespace ZerezozuCore {

// Runs only the latest of a burst of calls, once the calls have been quiet for `interval`.
// Use it on the scheduler's thread; destroying it drops the waiting work.
class Debouncer {
public:
    explicit Debouncer(Scheduler::Duration interval, Scheduler &scheduler = mainScheduler());

    // Replaces the waiting work with `work` and restarts the quiet period.
    void call(std::function<void()> work);
    // Drops the waiting work.
    void cancel();
    // Runs the waiting work now, if there is any, instead of at the end of the quiet period.
    void flush();

    bool isPending() const { return m_delay.isPending(); }
    Scheduler::Duration interval() const { return m_interval; }

private:
    void runWaiting();

    Scheduler::Duration m_interval;
    std::function<void()> m_waiting;
    Delay m_delay; // last, so it is cancelled before the waiting work is destroyed
};

} // namespace ZerezozuCore
