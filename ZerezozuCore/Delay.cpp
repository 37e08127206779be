#include "ZerezozuCore/Delay.h"

#include <utility>

namespace ZerezozuCore {

Delay::Delay(Scheduler &scheduler)
    : m_scheduler(scheduler) {}

Delay::~Delay() {
    cancel();
}

void Delay::start(Scheduler::Duration delay, std::function<void()> work) {
    cancel();
    m_token = std::make_shared<int>(0);
    const TaskId id = m_scheduler.schedule(
        delay, [this, token = std::weak_ptr<int>(m_token), work = std::move(work)] {
            if (token.expired()) {
                return;
            }
            // Settle our own state before the work runs: it may start us again or destroy us,
            // and nothing below touches `this`.
            m_token.reset();
            m_task.release();
            work();
        });
    m_task = ScheduledTask(m_scheduler, id);
}

void Delay::cancel() {
    m_token.reset();
    m_task.reset();
}

} // namespace ZerezozuCore
