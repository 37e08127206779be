#include "Packages/SpinWheel/Sources/Animation/SpinDuration.h"

#include <cmath>

namespace SpinWheel {

double sanitizedSpinDuration(double seconds) {
    // +∞ is as meaningless as −∞ or NaN here: no spin can be planned to end at it.
    if (!std::isfinite(seconds) || seconds < 0)
        return 0;
    return seconds > maximumSpinDuration ? maximumSpinDuration : seconds;
}

} // namespace SpinWheel
