#pragma once

#include "Platform/Audio/AudioOutput.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// A pretend audio device for tests. The outputs its factory makes play into it; nothing moves
// until the test asks for frames with render(), which pulls them from the running output's mixer
// exactly as a sound card would and keeps them for inspection. Safe to drive from the test's
// thread while the engine runs on its own.
class FakeAudioDevice {
public:
    FakeAudioDevice();

    AudioOutputFactory outputFactory() const;

    // Pulls `frames` frames from the output that is running now and appends them to samples().
    // Returns false, and keeps nothing, when no output runs.
    bool render(std::size_t frames);

    // Every sample rendered so far (interleaved); takeSamples() also clears them.
    std::vector<std::int16_t> samples() const;
    std::vector<std::int16_t> takeSamples();

    bool isPlaying() const;
    int startCount() const; // successful starts
    int stopCount() const;  // stops of a running output (not failures)

    // While set, every start fails with an AudioError carrying this text.
    void setStartFailure(std::optional<std::string> reason);

    // The device goes away under the running output: it stops and reports the failure.
    void disconnect(const std::string &reason = "the device was removed");

private:
    struct State;
    class Output;
    std::shared_ptr<State> m_state;
};

} // namespace Platform
