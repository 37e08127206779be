/*
 * Carries each frame's value to the shown rotation, the redraw handler and then the engine.
 */
#include "Packages/SpinWheel/Quick/QuickWheelAnimator.h"

namespace SpinWheel {

void QuickWheelAnimator::animate(double from, double to, const WheelAnimation &animation) {
    // Shown at once, as the first frame comes an interval later.
    m_shown = from;
    if (m_onShownChanged)
        m_onShownChanged();
    m_animation.start(from, to, animation, [this](double value, bool) {
        m_shown = value;
        if (m_onShownChanged)
            m_onShownChanged();
        showFrame(value);
    });
}

void QuickWheelAnimator::cancel() {
    m_animation.stop();
}

} // namespace SpinWheel
