#pragma once

#include "Platform/Audio/PcmBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Platform {

// Mixes any number of short sounds into one stream. Each play is a voice that runs from the start
// of its sound to its end; overlapping voices are summed and the sum is clipped to the 16-bit
// range, so many loud plays at once distort instead of wrapping around. Thread-safe: voices are
// added on the engine's thread while the output pulls frames on its own.
class AudioMixer {
public:
    using VoiceId = std::uint64_t;

    // A voice started while this many play replaces the oldest one. It also bounds the voices of
    // an output that never pulls (the silent one), which would otherwise pile up for ever.
    static constexpr std::size_t maximumVoices = 32;

    explicit AudioMixer(PcmFormat format = {});

    PcmFormat format() const { return m_format; }

    // Starts `sound` (in the mixer's format) from its beginning over whatever plays already.
    // `gain` scales it (1 = as recorded); `rate` is the playback speed (1 = recorded pitch).
    // `owner` tags the voice so that stopVoices() can end everything of one source. Throws
    // std::invalid_argument for a sound in another format, an empty sound or a rate <= 0.
    VoiceId addVoice(std::shared_ptr<const PcmBuffer> sound, float gain = 1.0f, double rate = 1.0,
                     const void *owner = nullptr);

    void stopVoice(VoiceId id);
    void stopVoices(const void *owner);
    void stopAll();

    bool isPlaying(VoiceId id) const;
    std::size_t activeVoiceCount() const;

    // Fills `out` (whole frames, interleaved) with the next frames of the mix, silence where
    // nothing plays. Voices that reach their end are dropped.
    void render(std::span<std::int16_t> out);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const PcmBuffer> sound;
        float gain;
        double rate;
        const void *owner;
        double position = 0; // in frames of the sound
    };

    // Adds the voice's next frames to `mix`; returns false once the voice has ended.
    static bool mixVoice(Voice &voice, std::span<float> mix, std::size_t channels);

    const PcmFormat m_format;
    mutable std::mutex m_mutex;
    VoiceId m_lastId = 0;
    std::vector<Voice> m_voices;
    std::vector<float> m_scratch;
};

} // namespace Platform
