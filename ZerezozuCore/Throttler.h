#pragma once

#include "ZerezozuCore/Scheduler.h"

#include <chrono>
#include <functional>
#include <memory>

namespace ZerezozuCore {

// Runs closures on the scheduler's thread at most once per interval, the latest one winning.
// A closure performed while no interval runs is delivered at once (on the scheduler's next turn,
// never inside perform()) and starts an interval; of those performed during an interval only the
// last runs, when the interval ends, and starts the next interval.
//
// perform() and cancel() may be called from any thread. The scheduler must outlive the throttler.
class Throttler {
public:
    explicit Throttler(std::chrono::duration<double> minimumInterval,
                       Scheduler &scheduler = mainScheduler());
    Throttler(const Throttler &) = delete;
    Throttler &operator=(const Throttler &) = delete;
    // Drops a closure that is still waiting.
    virtual ~Throttler();

    virtual void perform(std::function<void()> action);
    // Drops a closure that is still waiting; later closures are throttled afresh.
    virtual void cancel();

    std::chrono::duration<double> minimumInterval() const { return m_minimumInterval; }

private:
    struct State;

    const std::chrono::duration<double> m_minimumInterval;
    // Shared with the scheduled deliveries, which hold it weakly: a delivery that outlives the
    // throttler finds it gone and does nothing.
    std::shared_ptr<State> m_state;
};

} // namespace ZerezozuCore
