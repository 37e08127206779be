/*
 * Ties sampler nodes to one mixer and runs the output that pulls from it. start() makes a fresh
 * output each time and numbers it, so that a late failure report can be matched to the output it
 * came from. A failure ends in the same stop() that callers use, followed by a signal. Nodes stay
 * attached across stop and start.
 */
#include "Platform/Audio/AudioEngine.h"

#include "Platform/Audio/AudioSampler.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <stdexcept>

namespace Platform {

AudioEngine::AudioEngine(AudioOutputFactory makeOutput, QObject *parent)
    : QObject(parent)
    , m_makeOutput(std::move(makeOutput)) {}

// The nodes are not owned and may outlive the engine, so their pointers back to it are cleared.
AudioEngine::~AudioEngine() {
    stop();
    for (AudioSampler *node : m_nodes) {
        node->m_engine = nullptr;
        node->m_connected = false;
    }
}

void AudioEngine::attach(AudioSampler &node) {
    if (node.m_engine == this) {
        return;
    }
    if (node.m_engine != nullptr) {
        node.m_engine->detach(node);
    }
    node.m_engine = this;
    // A node moved from another engine has to be connected again.
    node.m_connected = false;
    m_nodes.push_back(&node);
}

void AudioEngine::detach(AudioSampler &node) {
    if (node.m_engine != this) {
        return;
    }
    m_mixer.stopVoices(&node);
    std::erase(m_nodes, &node);
    node.m_engine = nullptr;
    node.m_connected = false;
}

void AudioEngine::connectToMainMixer(AudioSampler &node) {
    if (node.m_engine != this) {
        throw std::logic_error("AudioEngine: connect a node only after attaching it");
    }
    node.m_connected = true;
}

void AudioEngine::start() {
    if (m_output) {
        return;
    }
    std::unique_ptr<AudioOutput> output = m_makeOutput();
    const std::uint64_t generation = ++m_generation;
    // A failure may be noticed on another thread; it is handled here, on the engine's thread,
    // and only if it belongs to the output still in use.
    output->setFailureHandler([self = QPointer(this), generation](const std::string &) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation] {
                if (self) {
                    self->handleOutputFailure(generation);
                }
            },
            Qt::QueuedConnection);
    });
    output->start(m_mixer); // throws: m_output stays empty, the engine stopped
    m_output = std::move(output);
}

void AudioEngine::stop() {
    if (!m_output) {
        return;
    }
    // The output stops pulling before the voices are cleared.
    m_output->stop();
    m_output.reset();
    m_mixer.stopAll();
}

void AudioEngine::handleOutputFailure(std::uint64_t generation) {
    // If output 1 fails but stop() and start() run before the queued call, m_generation is 2 and
    // the report is dropped.
    if (!m_output || generation != m_generation) {
        return;
    }
    // Stopping first lets a slot call start() at once; otherwise start() would return early.
    stop();
    emit configurationChanged();
}

} // namespace Platform
