#include "ZerezozuCore/Debouncer.h"

#include <utility>

namespace ZerezozuCore {

Debouncer::Debouncer(Scheduler::Duration interval, Scheduler &scheduler)
    : m_interval(interval)
    , m_delay(scheduler) {}

void Debouncer::call(std::function<void()> work) {
    m_waiting = std::move(work);
    m_delay.start(m_interval, [this] { runWaiting(); });
}

void Debouncer::cancel() {
    m_delay.cancel();
    m_waiting = nullptr;
}

void Debouncer::flush() {
    if (!m_delay.isPending()) {
        return;
    }
    m_delay.cancel();
    runWaiting();
}

void Debouncer::runWaiting() {
    // Moved out first: the work may call us again or destroy us.
    auto work = std::exchange(m_waiting, nullptr);
    if (work) {
        work();
    }
}

} // namespace ZerezozuCore
