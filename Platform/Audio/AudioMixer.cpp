/*
 * Keeps a list of playing voices and sums their next frames into 16-bit output on each render().
 * addVoice() checks the sound before it takes the lock, so a rejected one changes nothing. The
 * mutex guards the voices and the scratch buffer, and render() holds it for the whole mix, so
 * adding or stopping a voice waits for a running render.
 */
#include "Platform/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform {

AudioMixer::AudioMixer(PcmFormat format)
    : m_format(format) {
    if (format.channelCount < 1 || format.sampleRate < 1) {
        throw std::invalid_argument("AudioMixer needs at least one channel and a sample rate");
    }
}

AudioMixer::VoiceId AudioMixer::addVoice(std::shared_ptr<const PcmBuffer> sound, float gain,
                                         double rate, const void *owner) {
    if (!sound || sound->format != m_format) {
        throw std::invalid_argument("AudioMixer: the sound is not in the mixer's format");
    }
    if (sound->frameCount() == 0) {
        throw std::invalid_argument("AudioMixer: the sound is empty");
    }
    // Written as a negation so that NaN fails as well. A rate of 0 would never move the voice to
    // its end.
    if (!(rate > 0) || !std::isfinite(rate)) {
        throw std::invalid_argument("AudioMixer: the playback rate must be positive");
    }
    const std::lock_guard lock(m_mutex);
    // Voices are appended, so the front one is the oldest.
    if (m_voices.size() >= maximumVoices) {
        m_voices.erase(m_voices.begin());
    }
    // Ids start at 1, which leaves 0 free for callers to mean no voice.
    const VoiceId id = ++m_lastId;
    m_voices.push_back(Voice{id, std::move(sound), std::clamp(gain, 0.0f, 1.0f), rate, owner});
    return id;
}

void AudioMixer::stopVoice(VoiceId id) {
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [id](const Voice &voice) { return voice.id == id; });
}

void AudioMixer::stopVoices(const void *owner) {
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [owner](const Voice &voice) { return voice.owner == owner; });
}

void AudioMixer::stopAll() {
    const std::lock_guard lock(m_mutex);
    m_voices.clear();
}

bool AudioMixer::isPlaying(VoiceId id) const {
    const std::lock_guard lock(m_mutex);
    return std::any_of(m_voices.begin(), m_voices.end(),
                       [id](const Voice &voice) { return voice.id == id; });
}

std::size_t AudioMixer::activeVoiceCount() const {
    const std::lock_guard lock(m_mutex);
    return m_voices.size();
}

// Reads between frames by linear interpolation. At position 1.5, with frame 1 at 100 and frame 2
// at 200, the value is 150; a gain of 0.5 adds 75 to the mix.
bool AudioMixer::mixVoice(Voice &voice, std::span<float> mix, std::size_t channels) {
    const std::vector<std::int16_t> &samples = voice.sound->samples;
    const std::size_t frames = voice.sound->frameCount();
    const std::size_t outFrames = mix.size() / channels;
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const auto first = static_cast<std::size_t>(voice.position);
        if (first >= frames) {
            return false;
        }
        // The last frame has no successor and is blended with itself.
        const std::size_t next = std::min(first + 1, frames - 1);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(first));
        for (std::size_t channel = 0; channel < channels; ++channel) {
            const auto a = static_cast<float>(samples[first * channels + channel]);
            const auto b = static_cast<float>(samples[next * channels + channel]);
            mix[frame * channels + channel] += (a + (b - a) * fraction) * voice.gain;
        }
        voice.position += voice.rate;
    }
    return static_cast<std::size_t>(voice.position) < frames;
}

void AudioMixer::render(std::span<std::int16_t> out) {
    const auto channels = static_cast<std::size_t>(m_format.channelCount);
    // With 2 channels and room for 7 samples, 6 are mixed and the last is set to zero below.
    const std::size_t used = out.size() - out.size() % channels;
    const std::lock_guard lock(m_mutex);
    m_scratch.assign(used, 0.0f);
    // The test itself does the mixing and moves the voice on, so it must run exactly once per
    // voice.
    std::erase_if(m_voices,
                  [&](Voice &voice) { return !mixVoice(voice, std::span(m_scratch), channels); });
    for (std::size_t i = 0; i < used; ++i) {
        // Clipping comes after the sum: 30000 + 10000 gives 32767.
        const float value = std::clamp(std::nearbyint(m_scratch[i]), -32768.0f, 32767.0f);
        out[i] = static_cast<std::int16_t>(value);
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(used), out.end(), std::int16_t{0});
}

} // namespace Platform
