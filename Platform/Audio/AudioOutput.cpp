/*
 * Passes stream failures on to the handler in place and chooses which output a starting engine
 * gets, from the devices present at that moment.
 */
#include "Platform/Audio/AudioOutput.h"

#include "Platform/Audio/SilentAudioOutput.h"
#include "Platform/Audio/SinkAudioOutput.h"

#include <QMediaDevices>

namespace Platform {

AudioOutput::~AudioOutput() = default;

void AudioOutput::setFailureHandler(std::function<void(const std::string &)> handler) {
    m_failureHandler = std::move(handler);
}

void AudioOutput::reportFailure(const std::string &reason) const {
    // Calling an empty std::function would throw, so without a handler the report is dropped.
    if (m_failureHandler) {
        m_failureHandler(reason);
    }
}

std::unique_ptr<AudioOutput> makeSystemAudioOutput() {
    if (QMediaDevices::audioOutputs().isEmpty()) {
        return std::make_unique<SilentAudioOutput>();
    }
    return std::make_unique<SinkAudioOutput>(QMediaDevices::defaultAudioOutput());
}

} // namespace Platform
