/*
 * A scripted session: what the test sets decides how calls end, and what succeeds is kept in
 * order. activate() leaves the state alone; only completeActivation() and deactivate() change it.
 */
#include "Platform/Watch/RecordingWatchSession.h"

namespace Platform::Watch {

void RecordingWatchSession::activate() {
    ++m_activationCount;
    if (m_activationObserver) {
        m_activationObserver();
    }
}

void RecordingWatchSession::updateApplicationContext(const Payload &context) {
    // Thrown before the push, so a refused context never shows up in contexts() or
    // applicationContext().
    if (m_contextError) {
        throw *m_contextError;
    }
    m_contexts.push_back(context);
}

WatchSession::Payload RecordingWatchSession::applicationContext() const {
    return m_contexts.empty() ? Payload{} : m_contexts.back();
}

void RecordingWatchSession::sendMessage(const Payload &message, ErrorHandler errorHandler) {
    if (m_messageError) {
        if (errorHandler) {
            errorHandler(*m_messageError);
        }
        return;
    }
    m_messages.push_back(message);
}

void RecordingWatchSession::completeActivation(ActivationState state,
                                               const std::optional<WatchSessionError> &error) {
    // An error overrides the requested state: completeActivation(activated, error) still ends in
    // notActivated. The state is set first, so the delegate can read it.
    m_state = error ? ActivationState::notActivated : state;
    if (m_delegate) {
        m_delegate->activationDidComplete(m_state, error ? &*error : nullptr);
    }
}

void RecordingWatchSession::deactivate() {
    m_state = ActivationState::inactive;
    if (m_delegate) {
        m_delegate->sessionDidBecomeInactive();
    }
    // The delegate is checked again below, as its first callback may have cleared it.
    m_state = ActivationState::notActivated;
    if (m_delegate) {
        m_delegate->sessionDidDeactivate();
    }
}

} // namespace Platform::Watch
