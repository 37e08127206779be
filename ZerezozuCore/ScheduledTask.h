#pragma once

#include "ZerezozuCore/Scheduler.h"

namespace ZerezozuCore {

// Owns one scheduled piece of work: destroying or resetting the handle cancels it. Move-only.
// The scheduler must outlive the handle.
class ScheduledTask {
public:
    ScheduledTask() = default;
    ScheduledTask(Scheduler &scheduler, TaskId id);
    ScheduledTask(ScheduledTask &&other) noexcept;
    ScheduledTask &operator=(ScheduledTask &&other) noexcept;
    ScheduledTask(const ScheduledTask &) = delete;
    ScheduledTask &operator=(const ScheduledTask &) = delete;
    ~ScheduledTask();

    // Cancels the work (harmless when it already ran) and empties the handle.
    void reset();

    // Empties the handle without cancelling; the work stays scheduled.
    TaskId release();

    TaskId id() const { return m_id; }
    bool holdsTask() const { return m_id != TaskId::none; }

private:
    Scheduler *m_scheduler = nullptr;
    TaskId m_id = TaskId::none;
};

} // namespace ZerezozuCore
