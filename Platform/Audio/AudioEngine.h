#pragma once

#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioOutput.h"

#include <QObject>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class AudioSampler;

// A small audio engine: sampler nodes attached to it and connected to its main mixer, whose mix
// goes to one output while the engine runs. Use it from one thread with an event loop (the
// device output's timers run there); only the mixer may be touched elsewhere.
class AudioEngine final : public QObject {
    Q_OBJECT

public:
    explicit AudioEngine(AudioOutputFactory makeOutput = makeSystemAudioOutput,
                         QObject *parent = nullptr);
    ~AudioEngine() override;

    AudioMixer &mainMixer() { return m_mixer; }
    PcmFormat format() const { return m_mixer.format(); }

    // A node belongs to at most one engine. Attaching an attached node does nothing; detaching
    // stops whatever it still plays and disconnects it.
    void attach(AudioSampler &node);
    void detach(AudioSampler &node);
    // Throws std::logic_error when the node is not attached to this engine.
    void connectToMainMixer(AudioSampler &node);
    std::size_t attachedNodeCount() const { return m_nodes.size(); }

    // Opens a new output (the device in use now) and starts pulling the mix. Does nothing when
    // running. Throws AudioError when the output cannot start; the engine stays stopped.
    void start();
    // Closes the output and ends every sound still playing. Does nothing when stopped.
    void stop();
    bool isRunning() const { return m_output != nullptr; }

signals:
    // The output stopped by itself (its device went away, its server failed). The engine is
    // stopped by the time this is emitted; it is emitted on the engine's thread.
    void configurationChanged();

private:
    void handleOutputFailure(std::uint64_t generation);

    AudioOutputFactory m_makeOutput;
    AudioMixer m_mixer;
    std::unique_ptr<AudioOutput> m_output;
    std::uint64_t m_generation = 0; // which start an output failure belongs to
    std::vector<AudioSampler *> m_nodes;
};

} // namespace Platform
