#pragma once

#include "ZerezozuCore/ScheduledTask.h"
#include "ZerezozuCore/Scheduler.h"

#include <functional>
#include <memory>

namespace ZerezozuCore {

// A cancellable one-shot: runs a piece of work once after a delay unless cancelled, restarted
// or destroyed first. Use it on the scheduler's thread. The work may restart or destroy the
// Delay that runs it.
class Delay {
public:
    explicit Delay(Scheduler &scheduler = mainScheduler());
    Delay(const Delay &) = delete;
    Delay &operator=(const Delay &) = delete;
    ~Delay();

    // Drops any pending work and schedules `work` after `delay`.
    void start(Scheduler::Duration delay, std::function<void()> work);
    void cancel();
    bool isPending() const { return m_token != nullptr; }

private:
    Scheduler &m_scheduler;
    ScheduledTask m_task;
    // Alive exactly while a start is pending. The scheduled closure holds it weakly, so a run
    // that races a cancel or the destructor finds it gone and does nothing.
    std::shared_ptr<int> m_token;
};

} // namespace ZerezozuCore
