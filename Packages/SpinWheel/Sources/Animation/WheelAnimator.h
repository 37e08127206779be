#pragma once

#include "Packages/SpinWheel/Sources/Animation/WheelAnimation.h"

#include <functional>

namespace SpinWheel {

// Moves the wheel's shown rotation. The wheel's logic asks for motions; the view carries them
// out frame by frame and reports every rotation it shows, so the live result follows the wheel
// as drawn. An implementation:
// - on animate(): drops any running motion, shows `from` at once, then shows the values of
//   `animation` from `from` to `to` frame by frame, ending on `to` exactly (a duration of 0
//   shows `to` on the next frame);
// - reports each shown rotation through showFrame(), never from inside animate() or cancel()
//   (the logic is mid-step there);
// - on cancel(): stops where it is and reports nothing more.
class WheelAnimator {
public:
    using FrameHandler = std::function<void(double rotation)>;

    WheelAnimator() = default;
    WheelAnimator(const WheelAnimator &) = delete;
    WheelAnimator &operator=(const WheelAnimator &) = delete;
    virtual ~WheelAnimator();

    virtual void animate(double from, double to, const WheelAnimation &animation) = 0;
    virtual void cancel() = 0;
    virtual bool isAnimating() const = 0;

    // Who hears the shown rotations: the wheel's engine, which installs itself.
    void setFrameHandler(FrameHandler handler) { m_frameHandler = std::move(handler); }

protected:
    void showFrame(double rotation) const {
        if (m_frameHandler)
            m_frameHandler(rotation);
    }

private:
    FrameHandler m_frameHandler;
};

} // namespace SpinWheel
