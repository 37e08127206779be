/*
 * Steps a value through an animation, one scheduled task at a time. The value comes from the time
 * since the start, so a late frame skips ahead and does not stretch the motion.
 */
#include "Packages/SpinWheel/Quick/SchedulerAnimation.h"

#include <chrono>
#include <utility>

namespace SpinWheel {

void SchedulerAnimation::start(double from, double to, const WheelAnimation &animation,
                               FrameHandler onFrame) {
    stop();
    m_start = m_scheduler.now();
    m_from = from;
    m_to = to;
    m_animation = animation;
    m_onFrame = std::move(onFrame);
    scheduleFrame();
}

void SchedulerAnimation::stop() {
    if (m_task != ZerezozuCore::TaskId::none)
        m_scheduler.cancel(std::exchange(m_task, ZerezozuCore::TaskId::none));
}

void SchedulerAnimation::scheduleFrame() {
    m_task = m_scheduler.schedule(frameInterval, [this] { frame(); });
}

void SchedulerAnimation::frame() {
    m_task = ZerezozuCore::TaskId::none;
    const double elapsed = std::chrono::duration<double>(m_scheduler.now() - m_start).count();
    const bool finished = m_animation.isFinishedAt(elapsed);
    const double value = finished ? m_to : m_animation.valueAt(m_from, m_to, elapsed);
    // Scheduled before the handler runs, so that a stop() or start() made there cancels this
    // pending frame; scheduling afterwards would revive a stopped animation.
    if (!finished)
        scheduleFrame();
    // A copy: the handler may start another animation on this object.
    const FrameHandler handler = m_onFrame;
    if (handler)
        handler(value, finished);
}

} // namespace SpinWheel
