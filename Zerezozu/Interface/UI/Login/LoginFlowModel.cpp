/*
 * Keeps at most one login request waiting while the presentation is set, and ends it by exactly
 * one of its closures. submit either finishes the request at once for a signed-in user or leaves
 * it in the slot and sets a new presentation; handleDismiss later clears both. A returned id marks
 * a request that is over, while an empty result from submit means one is still waiting.
 */
#include "Zerezozu/Interface/UI/Login/LoginFlowModel.h"

// The callback runs on every call, even when the new value equals the old one.
void LoginFlowModel::setPresentation(std::optional<LoginPresentation> presentation) {
    m_presentation = presentation;
    if (presentationChanged) {
        presentationChanged();
    }
}

std::optional<QUuid> LoginFlowModel::activeRequestID() const {
    return m_activeRequest.request ? std::optional<QUuid>(m_activeRequest.request->id)
                                   : std::nullopt;
}

std::optional<QUuid> LoginFlowModel::submit(LoginRequest request, bool isLoggedIn) {
    using SubmissionKind = SingleActiveRequest<LoginRequest>::Submission::Kind;
    const auto submission =
        m_activeRequest.submit(std::move(request), [](const LoginRequest &refused) {
            if (refused.onInterruption) {
                refused.onInterruption(LoginInterruption::busy);
            }
        });
    switch (submission.kind) {
    case SubmissionKind::accepted:
        if (isLoggedIn) {
            // The request leaves the slot before its closure runs, so a closure that submits again
            // finds the slot empty instead of being refused as busy.
            const LoginRequest active = std::move(*m_activeRequest.request);
            m_activeRequest.request.reset();
            if (active.onLoggedIn) {
                active.onLoggedIn();
            }
            return active.id;
        }
        setPresentation(LoginPresentation{QUuid::createUuid()});
        return std::nullopt;
    case SubmissionKind::busy:
        return submission.busyID;
    case SubmissionKind::duplicate:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QUuid> LoginFlowModel::handleDismiss(bool isLoggedIn) {
    // With no active request a dismissal changes nothing and calls nothing, so a repeated one is
    // harmless.
    if (!m_activeRequest.request) {
        return std::nullopt;
    }
    setPresentation(std::nullopt);
    const LoginRequest active = std::move(*m_activeRequest.request);
    m_activeRequest.request.reset();
    if (isLoggedIn) {
        if (active.onLoggedIn) {
            active.onLoggedIn();
        }
    } else if (active.onInterruption) {
        active.onInterruption(LoginInterruption::cancelled);
    }
    return active.id;
}
