/*
 * Only a flag changes here; the mixer is never asked for samples.
 */
#include "Platform/Audio/SilentAudioOutput.h"

namespace Platform {

void SilentAudioOutput::start(AudioMixer &) {
    m_running = true;
}

void SilentAudioOutput::stop() {
    m_running = false;
}

} // namespace Platform
