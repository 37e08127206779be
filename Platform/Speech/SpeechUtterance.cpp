#include "Platform/Speech/SpeechUtterance.h"

#include <algorithm>

namespace Platform::Speech {

double SpeechUtterance::engineRate() const {
    const double clamped = std::clamp(rate, minimumRate, maximumRate);
    return (clamped - double(defaultRate)) / double(maximumRate - defaultRate);
}

} // namespace Platform::Speech
