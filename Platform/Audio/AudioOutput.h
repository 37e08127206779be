#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Platform {

class AudioMixer;

// Where the mixed stream goes: the machine's audio device, nothing (no device), or a test's fake.
// An output is used from one thread, the engine's.
class AudioOutput {
public:
    AudioOutput() = default;
    AudioOutput(const AudioOutput &) = delete;
    AudioOutput &operator=(const AudioOutput &) = delete;
    virtual ~AudioOutput();

    // Starts pulling frames from `mixer`, which must stay alive until stop(). Throws AudioError
    // when the stream cannot be opened.
    virtual void start(AudioMixer &mixer) = 0;
    // Stops pulling. Harmless when not running.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

    // Called when the stream stops by itself (its device went away, its server failed), on
    // whatever thread noticed. The output is stopped by then.
    void setFailureHandler(std::function<void(const std::string &reason)> handler);

protected:
    void reportFailure(const std::string &reason) const;

private:
    std::function<void(const std::string &)> m_failureHandler;
};

// Makes the output an engine plays through; called each time the engine starts, so that a start
// after a route change finds the device in use now.
using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>()>;

// The default audio device's output, or a silent output when the machine has no audio output at
// all. Without an audio server Qt Multimedia reports no outputs, and opening a stream anyway
// neither fails nor plays, so the check is made first.
std::unique_ptr<AudioOutput> makeSystemAudioOutput();

} // namespace Platform
