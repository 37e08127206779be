#pragma once

#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Support/FileText.h"
#include "tests/Support/TemporaryStorage.h"

#include <chrono>
#include <filesystem>

// What tests of the notification centre, and of the app's code over it, share: an installation
// folder of their own and a clock that moves only when the test moves it.
namespace NotificationTestSupport {

// Installs a virtual main scheduler and makes Date::now() follow its clock, starting at
// `start`, so that moving the scheduler moves the wall clock too. Uninstalls both when it goes.
class VirtualTime {
public:
    explicit VirtualTime(ZerezozuCore::Date start = ZerezozuCore::Date::fromTimeIntervalSince1970(
                             1'714'564'800)) // 2024-05-01 12:00:00 UTC
        : m_start(start)
        , m_now([this] { return now(); }) {
        ZerezozuCore::setMainScheduler(&m_scheduler);
    }
    ~VirtualTime() { ZerezozuCore::setMainScheduler(nullptr); }
    VirtualTime(const VirtualTime &) = delete;
    VirtualTime &operator=(const VirtualTime &) = delete;

    ZerezozuCore::VirtualScheduler &scheduler() { return m_scheduler; }

    ZerezozuCore::Date now() const {
        const std::chrono::duration<double> elapsed = m_scheduler.now().time_since_epoch();
        return m_start.addingTimeInterval(elapsed.count());
    }

    // Moves both clocks, running what falls due on the way.
    void advance(double seconds) {
        m_scheduler.advance(std::chrono::duration_cast<ZerezozuCore::Scheduler::Duration>(
            std::chrono::duration<double>(seconds)));
    }
    // Runs the work that is due now, without moving time.
    void runDue() { m_scheduler.advance(ZerezozuCore::Scheduler::Duration::zero()); }

private:
    ZerezozuCore::Date m_start;
    ZerezozuCore::VirtualScheduler m_scheduler;
    ZerezozuCore::ScopedNow m_now;
};

// Lets a centre with a queue of its own and the main scheduler answer each other until both
// are done: a call answered on the queue hands back to the main thread, which calls again.
template<class Center>
void settle(Center &center, VirtualTime &time) {
    for (int round = 0; round < 8; ++round) {
        center.waitUntilIdle();
        time.runDue();
    }
    center.waitUntilIdle();
}

} // namespace NotificationTestSupport
