/*
 * Ties scheduled work to a handle holding a scheduler and an id. Moving hands over both and
 * empties the source, so only the destination cancels the work.
 */
#include "ZerezozuCore/ScheduledTask.h"

#include <utility>

namespace ZerezozuCore {

ScheduledTask::ScheduledTask(Scheduler &scheduler, TaskId id)
    : m_scheduler(&scheduler)
    , m_id(id) {}

ScheduledTask::ScheduledTask(ScheduledTask &&other) noexcept
    : m_scheduler(std::exchange(other.m_scheduler, nullptr))
    , m_id(std::exchange(other.m_id, TaskId::none)) {}

ScheduledTask &ScheduledTask::operator=(ScheduledTask &&other) noexcept {
    // A self-move would otherwise cancel its own work.
    if (this != &other) {
        // Work already held is cancelled first; overwriting its id would leave it scheduled
        // without an owner.
        reset();
        m_scheduler = std::exchange(other.m_scheduler, nullptr);
        m_id = std::exchange(other.m_id, TaskId::none);
    }
    return *this;
}

ScheduledTask::~ScheduledTask() {
    reset();
}

void ScheduledTask::reset() {
    if (m_scheduler != nullptr && m_id != TaskId::none) {
        m_scheduler->cancel(m_id);
    }
    m_scheduler = nullptr;
    m_id = TaskId::none;
}

TaskId ScheduledTask::release() {
    m_scheduler = nullptr;
    return std::exchange(m_id, TaskId::none);
}

} // namespace ZerezozuCore
