#pragma once

#include "Packages/SpinWheel/Sources/Animation/WheelAnimation.h"
#include "ZerezozuCore/Scheduler.h"

#include <functional>

namespace SpinWheel {

// One value animated frame by frame on the scheduler (about 60 frames a second), so that the
// wheel's motions run in virtual time under test like every other wait of the app. Each frame
// calls `onFrame` with the value; the last frame shows the end value exactly.
class SchedulerAnimation {
public:
    using FrameHandler = std::function<void(double value, bool finished)>;

    explicit SchedulerAnimation(ZerezozuCore::Scheduler &scheduler)
        : m_scheduler(scheduler) {}
    SchedulerAnimation(const SchedulerAnimation &) = delete;
    SchedulerAnimation &operator=(const SchedulerAnimation &) = delete;
    ~SchedulerAnimation() { stop(); }

    // Drops a running animation and starts this one; the first frame comes one frame later.
    void start(double from, double to, const WheelAnimation &animation, FrameHandler onFrame);
    void stop();
    bool isRunning() const { return m_task != ZerezozuCore::TaskId::none; }

    static constexpr ZerezozuCore::Scheduler::Duration frameInterval{16'666'667};

private:
    void scheduleFrame();
    void frame();

    ZerezozuCore::Scheduler &m_scheduler;
    ZerezozuCore::Scheduler::TimePoint m_start{};
    double m_from = 0;
    double m_to = 0;
    WheelAnimation m_animation = WheelAnimation::immediate();
    FrameHandler m_onFrame;
    ZerezozuCore::TaskId m_task = ZerezozuCore::TaskId::none;
};

} // namespace SpinWheel
