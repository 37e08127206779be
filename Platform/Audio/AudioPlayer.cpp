/*
 * Plays one decoded sound as a voice in the engine's mixer and remembers that voice's id, with 0
 * for none.
 */
#include "Platform/Audio/AudioPlayer.h"

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/SoundFileReader.h"

#include <algorithm>

namespace Platform {

AudioPlayer::AudioPlayer(const QUrl &url, AudioEngine &output)
    : m_output(output)
    , m_sound(std::make_shared<const PcmBuffer>(readSoundFile(url, output.format()))) {}

// Ends the voice, whose owner tag is this player's address.
AudioPlayer::~AudioPlayer() {
    stop();
}

bool AudioPlayer::play() {
    if (!m_output.isRunning()) {
        return false;
    }
    if (!isPlaying()) {
        m_voice = m_output.mainMixer().addVoice(m_sound, m_volume, 1.0, this);
    }
    return true;
}

void AudioPlayer::stop() {
    if (m_voice != 0) {
        m_output.mainMixer().stopVoice(m_voice);
        m_voice = 0;
    }
}

bool AudioPlayer::isPlaying() const {
    // A voice that ends by itself leaves its id here, so the mixer has to be asked.
    return m_voice != 0 && m_output.mainMixer().isPlaying(m_voice);
}

void AudioPlayer::setVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
}

} // namespace Platform
