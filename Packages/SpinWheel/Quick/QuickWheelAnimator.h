#pragma once

#include "Packages/SpinWheel/Quick/SchedulerAnimation.h"
#include "Packages/SpinWheel/Sources/Animation/WheelAnimator.h"

#include <functional>

namespace SpinWheel {

// The wheel item's animator: runs the engine's motions frame by frame on the scheduler, keeps
// the rotation to draw, and after every frame both asks the item to redraw and reports the
// rotation to the engine.
class QuickWheelAnimator final : public WheelAnimator {
public:
    explicit QuickWheelAnimator(ZerezozuCore::Scheduler &scheduler)
        : m_animation(scheduler) {}

    void animate(double from, double to, const WheelAnimation &animation) override;
    void cancel() override;
    bool isAnimating() const override { return m_animation.isRunning(); }

    // The rotation to draw now.
    double shownRotation() const { return m_shown; }
    void setShownRotation(double rotation) { m_shown = rotation; }
    // Called whenever the shown rotation changes (the item redraws).
    void setOnShownChanged(std::function<void()> handler) { m_onShownChanged = std::move(handler); }

private:
    SchedulerAnimation m_animation;
    double m_shown = 0;
    std::function<void()> m_onShownChanged;
};

} // namespace SpinWheel
