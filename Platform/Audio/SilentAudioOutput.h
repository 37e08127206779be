#pragma once

#include "Platform/Audio/AudioOutput.h"

namespace Platform {

// The output of a machine without audio: it starts, runs and stops like a device, and drops
// everything. Plays on it succeed and are never heard.
class SilentAudioOutput final : public AudioOutput {
public:
    void start(AudioMixer &mixer) override;
    void stop() override;
    bool isRunning() const override { return m_running; }

private:
    bool m_running = false;
};

} // namespace Platform
