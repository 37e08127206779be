#pragma once

#include "Platform/Audio/AudioSession.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// An audio session for tests: it watches no device, records every setting it is given and
// refuses them on request. Notifications are posted with postRouteChange()/postInterruption().
// The settings may come from any thread, like the real session's.
class FakeAudioSession final : public AudioSession {
    Q_OBJECT

public:
    void setCategory(Category category, Mode mode, unsigned options) override;
    void setActive(bool active) override;

    // Each call so far, in order: "category", "activate" or "deactivate".
    std::vector<std::string> calls() const;
    void clearCalls();

    // While set, setCategory() / setActive() throw an AudioError with this text (the call is
    // still recorded).
    void setCategoryFailure(std::optional<std::string> reason);
    void setActivationFailure(std::optional<std::string> reason);

private:
    mutable std::mutex m_fakeMutex;
    std::vector<std::string> m_calls;
    std::optional<std::string> m_categoryFailure;
    std::optional<std::string> m_activationFailure;
};

} // namespace Platform
