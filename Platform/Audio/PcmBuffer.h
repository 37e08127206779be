#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// The layout the mixer works in: signed 16-bit samples, channels interleaved.
struct PcmFormat {
    int sampleRate = 44100;
    int channelCount = 2;

    friend bool operator==(const PcmFormat &, const PcmFormat &) = default;
};

// A sound decoded once, so that playing it never touches its file again.
struct PcmBuffer {
    PcmFormat format;
    std::vector<std::int16_t> samples; // interleaved, format.channelCount per frame

    std::size_t frameCount() const {
        return format.channelCount > 0
                   ? samples.size() / static_cast<std::size_t>(format.channelCount)
                   : 0;
    }
};

} // namespace Platform
