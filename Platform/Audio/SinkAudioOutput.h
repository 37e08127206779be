#pragma once

#include "Platform/Audio/AudioOutput.h"

#include <QAudioDevice>
#include <memory>

class QAudioSink;
class QIODevice;

namespace Platform {

// Plays the mix on an audio device through a QAudioSink that pulls from the mixer. Create, use
// and destroy it on one thread with an event loop: the sink's timers run there.
class SinkAudioOutput final : public AudioOutput {
public:
    explicit SinkAudioOutput(QAudioDevice device);
    ~SinkAudioOutput() override;

    void start(AudioMixer &mixer) override;
    void stop() override;
    bool isRunning() const override;

private:
    void handleStateChange();

    const QAudioDevice m_device;
    std::unique_ptr<QIODevice> m_source;
    std::unique_ptr<QAudioSink> m_sink;
    bool m_stopping = false;
};

} // namespace Platform
