#pragma once

#include "ZerezozuCore/Delay.h"
#include "ZerezozuCore/Scheduler.h"

#include <functional>
#include <memory>

namespace ZerezozuCore {

// Calls `tick` every `interval` until stopped or destroyed. Firings stay on the grid set by
// start(); a firing that comes late does not make the following ones late, and firings missed
// altogether are skipped rather than caught up in a burst. Use it on the scheduler's thread;
// `tick` may stop, restart or destroy the timer.
class RepeatingTimer {
public:
    explicit RepeatingTimer(Scheduler &scheduler = mainScheduler());

    // Stops any running ticks and starts new ones, the first one `interval` from now.
    // Throws std::invalid_argument when `interval` is not positive (it would never let time move).
    void start(Scheduler::Duration interval, std::function<void()> tick);
    void stop();
    bool isActive() const { return m_delay.isPending(); }

private:
    void armNext();
    void fire();

    Scheduler &m_scheduler;
    Scheduler::Duration m_interval{};
    Scheduler::TimePoint m_nextFiring{};
    std::shared_ptr<std::function<void()>> m_tick;
    Delay m_delay; // last, so no firing can outlive the state above
};

} // namespace ZerezozuCore
