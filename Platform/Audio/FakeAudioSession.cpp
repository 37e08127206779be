/*
 * Records each settings call and then either throws the configured failure or forwards to the real
 * AudioSession, which stores the values. A refused call therefore shows up in calls() but leaves
 * the stored settings as they were.
 */
#include "Platform/Audio/FakeAudioSession.h"

#include "Platform/Audio/AudioError.h"

namespace Platform {

void FakeAudioSession::setCategory(Category category, Mode mode, unsigned options) {
    {
        // The block releases m_fakeMutex before the base class takes its own mutex, so the two are
        // never held together.
        const std::lock_guard lock(m_fakeMutex);
        m_calls.emplace_back("category");
        if (m_categoryFailure) {
            throw AudioError(*m_categoryFailure);
        }
    }
    AudioSession::setCategory(category, mode, options);
}

void FakeAudioSession::setActive(bool active) {
    {
        const std::lock_guard lock(m_fakeMutex);
        m_calls.emplace_back(active ? "activate" : "deactivate");
        if (m_activationFailure) {
            throw AudioError(*m_activationFailure);
        }
    }
    AudioSession::setActive(active);
}

std::vector<std::string> FakeAudioSession::calls() const {
    const std::lock_guard lock(m_fakeMutex);
    return m_calls;
}

void FakeAudioSession::clearCalls() {
    const std::lock_guard lock(m_fakeMutex);
    m_calls.clear();
}

// Stays in force for each later call until it is replaced; std::nullopt lets calls succeed again.
void FakeAudioSession::setCategoryFailure(std::optional<std::string> reason) {
    const std::lock_guard lock(m_fakeMutex);
    m_categoryFailure = std::move(reason);
}

void FakeAudioSession::setActivationFailure(std::optional<std::string> reason) {
    const std::lock_guard lock(m_fakeMutex);
    m_activationFailure = std::move(reason);
}

} // namespace Platform
