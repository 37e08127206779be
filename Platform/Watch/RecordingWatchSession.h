#pragma once

#include "Platform/Watch/WatchSession.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Platform::Watch {

// Stands in for the watch session in tests. Its pairing, installation and reachability are set
// by the test (all true at first); an activation waits until the test completes it, and the
// test can play the system's deactivation. It records every application context and message
// and can make them fail. Main thread only; delegates are called on the test's thread.
class RecordingWatchSession final : public WatchSession {
public:
    void setDelegate(WatchSessionDelegate *delegate) override { m_delegate = delegate; }
    void activate() override;

    ActivationState activationState() const override { return m_state; }
    bool isPaired() const override { return m_paired; }
    bool isWatchAppInstalled() const override { return m_watchAppInstalled; }
    bool isReachable() const override { return m_reachable; }

    void updateApplicationContext(const Payload &context) override;
    Payload applicationContext() const override;
    void sendMessage(const Payload &message, ErrorHandler errorHandler) override;

    void setPaired(bool paired) { m_paired = paired; }
    void setWatchAppInstalled(bool installed) { m_watchAppInstalled = installed; }
    void setReachable(bool reachable) { m_reachable = reachable; }

    // Every later context update throws this error (none: they succeed again).
    void setContextError(std::optional<WatchSessionError> error) { m_contextError = error; }
    // Every later message fails with this error (none: they are delivered again).
    void setMessageError(std::optional<WatchSessionError> error) { m_messageError = error; }

    // Ends the pending activation: the session takes `state` and the delegate hears of it.
    void completeActivation(ActivationState state = ActivationState::activated,
                            const std::optional<WatchSessionError> &error = std::nullopt);
    // The user switched watches: the session becomes inactive, then deactivated.
    void deactivate();

    // Called at each activate(), after it is counted.
    void setActivationObserver(std::function<void()> observer) {
        m_activationObserver = std::move(observer);
    }

    WatchSessionDelegate *delegate() const { return m_delegate; }
    std::size_t activationCount() const { return m_activationCount; }
    // Every context that was accepted, oldest first.
    const std::vector<Payload> &contexts() const { return m_contexts; }
    // Every message that was delivered, oldest first.
    const std::vector<Payload> &messages() const { return m_messages; }

private:
    WatchSessionDelegate *m_delegate = nullptr;
    ActivationState m_state = ActivationState::notActivated;
    bool m_paired = true;
    bool m_watchAppInstalled = true;
    bool m_reachable = true;
    std::size_t m_activationCount = 0;
    std::function<void()> m_activationObserver;
    std::optional<WatchSessionError> m_contextError;
    std::optional<WatchSessionError> m_messageError;
    std::vector<Payload> m_contexts;
    std::vector<Payload> m_messages;
};

} // namespace Platform::Watch
