/*
 * Builds a periodic tick from one-shot delays. start() sets the first deadline; fire() moves it
 * along the grid and arms the next delay before calling the tick.
 */
#include "ZerezozuCore/RepeatingTimer.h"

#include <stdexcept>
#include <utility>

namespace ZerezozuCore {

RepeatingTimer::RepeatingTimer(Scheduler &scheduler)
    : m_scheduler(scheduler)
    , m_delay(scheduler) {}

void RepeatingTimer::start(Scheduler::Duration interval, std::function<void()> tick) {
    if (interval <= Scheduler::Duration::zero()) {
        throw std::invalid_argument("RepeatingTimer needs a positive interval");
    }
    stop();
    m_interval = interval;
    m_tick = std::make_shared<std::function<void()>>(std::move(tick));
    m_nextFiring = m_scheduler.now() + interval;
    armNext();
}

void RepeatingTimer::stop() {
    m_delay.cancel();
    m_tick.reset();
}

void RepeatingTimer::armNext() {
    m_delay.start(m_nextFiring - m_scheduler.now(), [this] { fire(); });
}

void RepeatingTimer::fire() {
    const auto now = m_scheduler.now();
    // With an interval of 10, a firing due at 20 that runs at 45 steps through 30 and 40 to 50.
    do {
        m_nextFiring += m_interval;
    } while (m_nextFiring <= now);
    // Armed before the tick runs, so a stop() or start() inside it has the last word.
    armNext();
    // Held by a copy: the tick may restart the timer with another tick or destroy it.
    const auto tick = m_tick;
    (*tick)();
}

} // namespace ZerezozuCore
