/*
 * Simulates an audio device whose outputs produce samples only when render() is called. The
 * device, the factories it hands out and the outputs they make share one State through a
 * shared_ptr, so an output can outlive the device object. At most one output is the running one;
 * start() registers it together with its mixer, and render() pulls from that mixer into the
 * collected samples. One mutex guards the whole State and is not recursive.
 */
#include "Platform/Audio/FakeAudioDevice.h"

#include "Platform/Audio/AudioError.h"
#include "Platform/Audio/AudioMixer.h"

#include <mutex>
#include <utility>

namespace Platform {

// mixer and running are set and cleared together, so a null mixer means that no output runs.
struct FakeAudioDevice::State {
    mutable std::mutex mutex;
    AudioMixer *mixer = nullptr; // of the running output
    Output *running = nullptr;
    std::vector<std::int16_t> samples;
    std::optional<std::string> startFailure;
    int starts = 0;
    int stops = 0;
};

class FakeAudioDevice::Output final : public AudioOutput {
public:
    explicit Output(std::shared_ptr<State> state)
        : m_state(std::move(state)) {}

    ~Output() override { stop(); }

    void start(AudioMixer &mixer) override {
        const std::lock_guard lock(m_state->mutex);
        // Checked first, so a set failure makes even a repeated start of the running output throw;
        // that output stays registered and the start is not counted.
        if (m_state->startFailure) {
            throw AudioError(*m_state->startFailure);
        }
        if (m_state->running == this) {
            return;
        }
        // Starting a second output takes over from the first, whose isRunning() then turns false
        // and whose later stop() does nothing.
        m_state->mixer = &mixer;
        m_state->running = this;
        ++m_state->starts;
    }

    void stop() override {
        const std::lock_guard lock(m_state->mutex);
        if (m_state->running != this) {
            return;
        }
        m_state->mixer = nullptr;
        m_state->running = nullptr;
        ++m_state->stops;
    }

    bool isRunning() const override {
        const std::lock_guard lock(m_state->mutex);
        return m_state->running == this;
    }

    void fail(const std::string &reason) const { reportFailure(reason); }

private:
    std::shared_ptr<State> m_state;
};

FakeAudioDevice::FakeAudioDevice()
    : m_state(std::make_shared<State>()) {}

AudioOutputFactory FakeAudioDevice::outputFactory() const {
    return [state = m_state]() -> std::unique_ptr<AudioOutput> {
        return std::make_unique<Output>(state);
    };
}

bool FakeAudioDevice::render(std::size_t frames) {
    // Held during the whole mix, so a stop() on another thread waits until the mixer is no longer
    // in use.
    const std::lock_guard lock(m_state->mutex);
    if (m_state->mixer == nullptr) {
        return false;
    }
    const auto channels = static_cast<std::size_t>(m_state->mixer->format().channelCount);
    // The mixer fills interleaved samples, not frames: 480 stereo frames need 960 values.
    std::vector<std::int16_t> block(frames * channels);
    m_state->mixer->render(block);
    m_state->samples.insert(m_state->samples.end(), block.begin(), block.end());
    return true;
}

std::vector<std::int16_t> FakeAudioDevice::samples() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->samples;
}

std::vector<std::int16_t> FakeAudioDevice::takeSamples() {
    const std::lock_guard lock(m_state->mutex);
    return std::exchange(m_state->samples, {});
}

bool FakeAudioDevice::isPlaying() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->running != nullptr;
}

int FakeAudioDevice::startCount() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->starts;
}

int FakeAudioDevice::stopCount() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->stops;
}

void FakeAudioDevice::setStartFailure(std::optional<std::string> reason) {
    const std::lock_guard lock(m_state->mutex);
    m_state->startFailure = std::move(reason);
}

void FakeAudioDevice::disconnect(const std::string &reason) {
    // Reported under the lock so that the engine cannot destroy the output meanwhile; the
    // engine's failure handler only posts a call and never comes back into the device.
    const std::lock_guard lock(m_state->mutex);
    // Unregistered before the failure is reported. The output's later stop(), also the one from
    // its destructor, then finds itself not running and leaves the stop count alone.
    Output *const output = std::exchange(m_state->running, nullptr);
    m_state->mixer = nullptr;
    if (output != nullptr) {
        output->fail(reason);
    }
}

} // namespace Platform
