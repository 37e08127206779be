#pragma once

#include "Platform/Audio/PcmBuffer.h"

#include <QUrl>
#include <cstdint>
#include <memory>

namespace Platform {

class AudioEngine;

// An instrument node that plays one decoded sound per note-on. Attach it to an engine and
// connect it to the engine's main mixer, then load its sound; a note-on then costs no decoding
// and no file access. Use it on the engine's thread.
class AudioSampler {
public:
    // The note at which the sound plays at its recorded pitch.
    static constexpr std::uint8_t rootNote = 60;

    AudioSampler() = default;
    AudioSampler(const AudioSampler &) = delete;
    AudioSampler &operator=(const AudioSampler &) = delete;
    ~AudioSampler(); // detaches from its engine

    // Decodes the sound file at `url` into the engine's format, replacing any sound loaded
    // before. Throws AudioError when the sampler is not attached to an engine or the file
    // cannot be read or decoded; the earlier sound, if any, stays.
    void loadAudioFile(const QUrl &url);
    bool isLoaded() const { return m_sound != nullptr; }

    // Plays the sound once from its start, over earlier notes that still sound; it ends by
    // itself, so no note-off is needed. `velocity` sets the loudness (127 = as recorded, 0 =
    // nothing), `note` transposes by semitones from rootNote. One instrument answers every
    // channel. Silent when nothing is loaded, the node is not connected or the engine is not
    // running.
    void startNote(std::uint8_t note, std::uint8_t velocity, std::uint8_t channel);

    AudioEngine *engine() const { return m_engine; }
    bool isConnected() const { return m_connected; }

private:
    friend class AudioEngine;

    AudioEngine *m_engine = nullptr;
    bool m_connected = false;
    std::shared_ptr<const PcmBuffer> m_sound;
};

} // namespace Platform
