/*
 * Turns note-ons into mixer voices: the sound is decoded once into a shared read-only buffer, and
 * each accepted note hands that buffer to the engine's main mixer with its own gain and playback
 * rate.
 */
#include "Platform/Audio/AudioSampler.h"

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioError.h"
#include "Platform/Audio/SoundFileReader.h"

#include <algorithm>
#include <cmath>

namespace Platform {

AudioSampler::~AudioSampler() {
    if (m_engine != nullptr) {
        m_engine->detach(*this);
    }
}

void AudioSampler::loadAudioFile(const QUrl &url) {
    if (m_engine == nullptr) {
        throw AudioError("The sampler is not attached to an audio engine");
    }
    // Assigned only once decoding has succeeded, so a throw leaves the earlier sound in place.
    m_sound = std::make_shared<const PcmBuffer>(readSoundFile(url, m_engine->format()));
}

void AudioSampler::startNote(std::uint8_t note, std::uint8_t velocity, std::uint8_t) {
    if (!m_sound || !m_connected || m_engine == nullptr || !m_engine->isRunning() ||
        velocity == 0) {
        return;
    }
    const int semitones = std::min<int>(note, 127) - rootNote;
    // Twelve semitones double the rate: note 72 gives 2.0, note 48 gives 0.5.
    const double rate = std::pow(2.0, semitones / 12.0);
    const float gain = static_cast<float>(std::min<int>(velocity, 127)) / 127.0f;
    m_engine->mainMixer().addVoice(m_sound, gain, rate, this);
}

} // namespace Platform
