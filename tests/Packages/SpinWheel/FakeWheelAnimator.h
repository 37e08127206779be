#pragma once

#include "Packages/SpinWheel/Sources/Animation/WheelAnimator.h"

#include <optional>
#include <vector>

namespace SpinWheelTesting {

// An animator that only records what it is asked; a test plays the frames it wants shown.
class FakeWheelAnimator final : public SpinWheel::WheelAnimator {
public:
    struct Motion {
        double from;
        double to;
        SpinWheel::WheelAnimation animation;
    };

    void animate(double from, double to, const SpinWheel::WheelAnimation &animation) override {
        motions.push_back({from, to, animation});
        m_running = true;
    }
    void cancel() override {
        ++cancels;
        m_running = false;
    }
    bool isAnimating() const override { return m_running; }

    const Motion &last() const { return motions.back(); }

    // Shows one rotation, as a frame of the view.
    void frame(double rotation) { showFrame(rotation); }

    // Shows the last motion's frames `step` seconds apart up to its end, as the view would.
    void playLast(double step = 1.0 / 60) {
        const Motion motion = last();
        for (double t = 0; t < motion.animation.duration; t += step)
            showFrame(motion.animation.valueAt(motion.from, motion.to, t));
        showFrame(motion.to);
        m_running = false;
    }

    std::vector<Motion> motions;
    int cancels = 0;

private:
    bool m_running = false;
};

} // namespace SpinWheelTesting
