#include "Zerezozu/Domain/Utilities/EaseOutTimer.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace {

constexpr std::chrono::milliseconds tickInterval{100};

} // namespace

EaseOutTimer::EaseOutTimer(double duration, Block block, ZerezozuCore::Scheduler &scheduler)
    : m_scheduler(scheduler)
    , m_duration(duration)
    , m_block(std::make_shared<const Block>(std::move(block)))
    , m_targetTime(scheduler.now()) {}

EaseOutTimer::~EaseOutTimer() = default;

void EaseOutTimer::start() {
    m_startTime = m_scheduler.now();
    m_timer = std::make_unique<ZerezozuCore::RepeatingTimer>(m_scheduler);
    m_timer->start(tickInterval, [this] { tick(); });
}

void EaseOutTimer::stop() {
    m_timer.reset();
}

void EaseOutTimer::tick() {
    const auto now = m_scheduler.now();
    if (now < m_targetTime) {
        return;
    }
    if (!m_startTime) {
        stop();
        return;
    }
    const double elapsed = std::chrono::duration<double>(now - *m_startTime).count();
    const double total = m_duration;

    // The wait before the next call grows from 0 to a tenth of the duration: a quadratic ease
    // out. A duration of 0 (or less) has no time to spread calls over: the first tick is the
    // last, and 0/0 must not reach the conversion below, where a NaN would be undefined.
    double wait = 0.0;
    if (total > 0.0) {
        const double remaining = 1.0 - elapsed / total;
        wait = total * (1.0 - remaining * remaining) * 0.1;
    }
    if (!std::isfinite(wait) || wait < 0.0) {
        wait = 0.0;
    }
    m_targetTime = now + std::chrono::duration_cast<ZerezozuCore::Scheduler::Duration>(
                             std::chrono::duration<double>(wait));

    const bool finished = elapsed >= total;
    const std::weak_ptr<int> alive = m_alive;
    const auto block = m_block;
    (*block)(finished);
    if (finished && !alive.expired()) {
        stop();
    }
}
