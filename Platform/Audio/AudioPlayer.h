#pragma once

#include "Platform/Audio/AudioMixer.h"

#include <QUrl>
#include <memory>

namespace Platform {

class AudioEngine;

// Plays one sound file through an engine's main mixer, one play at a time, like a file player
// on a phone. The file is decoded when the player is made, so it is ready to play at once.
// Use it on the engine's thread; the engine must outlive the player.
class AudioPlayer {
public:
    // Throws AudioError when the file cannot be read or decoded.
    AudioPlayer(const QUrl &url, AudioEngine &output);
    AudioPlayer(const AudioPlayer &) = delete;
    AudioPlayer &operator=(const AudioPlayer &) = delete;
    ~AudioPlayer();

    // Starts playing from the beginning; does nothing while a play of this player still sounds.
    // Returns false when the engine is not running (nothing is heard).
    bool play();
    // Ends the current play; the next play starts from the beginning.
    void stop();
    bool isPlaying() const;

    // The loudness of the next play, 0 to 1.
    void setVolume(float volume);
    float volume() const { return m_volume; }

private:
    AudioEngine &m_output;
    std::shared_ptr<const PcmBuffer> m_sound;
    float m_volume = 1.0f;
    AudioMixer::VoiceId m_voice = 0;
};

} // namespace Platform
