#pragma once

#include <QString>

namespace Platform::Speech {

// One text to speak and how fast. The rate is on the platform's scale from 0 (slowest) to 1
// (fastest) with 0.5 as the normal speed; engines get it mapped onto their own scale.
struct SpeechUtterance {
    static constexpr float minimumRate = 0.0f;
    static constexpr float defaultRate = 0.5f;
    static constexpr float maximumRate = 1.0f;

    QString text;
    float rate = defaultRate;

    // The rate on Qt's scale, −1 (slowest) … 0 (normal) … 1 (fastest): a straight line through
    // the three points, so 0.4 becomes −0.2. Rates outside 0…1 are held at the ends.
    double engineRate() const;

    friend bool operator==(const SpeechUtterance &, const SpeechUtterance &) = default;
};

} // namespace Platform::Speech
