#pragma once

#include <QUuid>
#include <functional>
#include <optional>

// Why a login request ended without a sign-in: the sheet went away with nobody signed in, or
// another request was active.
enum class LoginInterruption { cancelled, busy };

// A request to have somebody signed in before an action. The caller makes a fresh id for
// every request.
struct LoginRequest {
    QUuid id;
    std::function<void()> onLoggedIn{};
    std::function<void(LoginInterruption)> onInterruption{};
};

// One showing of the login sheet.
struct LoginPresentation {
    QUuid id;
    friend bool operator==(const LoginPresentation &, const LoginPresentation &) = default;
};

// At most one active request. Offering the active one again is a duplicate; offering another
// while one is active refuses it through `refuse`.
template<class Request>
class SingleActiveRequest {
public:
    struct Submission {
        enum class Kind { busy, accepted, duplicate } kind;
        // The refused request's id, for busy.
        QUuid busyID;
        friend bool operator==(const Submission &a, const Submission &b) {
            return a.kind == b.kind && (a.kind != Kind::busy || a.busyID == b.busyID);
        }
    };

    std::optional<Request> request;

    Submission submit(Request offered, const std::function<void(const Request &)> &refuse) {
        if (request && request->id == offered.id) {
            return {Submission::Kind::duplicate, {}};
        }
        if (!request) {
            request = std::move(offered);
            return {Submission::Kind::accepted, {}};
        }
        if (refuse) {
            refuse(offered);
        }
        return {Submission::Kind::busy, offered.id};
    }
};

// The login flow of one view: a request runs at once for a signed-in user, else it becomes
// the active one and the login sheet shows; when the sheet goes away the request ends signed in
// or cancelled. Both operations give the id of a request that is finished with, so that the
// caller lets go of it. The closures run synchronously inside them. Main thread.
class LoginFlowModel {
public:
    const std::optional<LoginPresentation> &presentation() const { return m_presentation; }
    void setPresentation(std::optional<LoginPresentation> presentation);
    bool hasActiveRequest() const { return m_activeRequest.request.has_value(); }
    std::optional<QUuid> activeRequestID() const;

    std::optional<QUuid> submit(LoginRequest request, bool isLoggedIn);
    std::optional<QUuid> handleDismiss(bool isLoggedIn);

    // Called whenever `presentation` changes.
    std::function<void()> presentationChanged;

private:
    std::optional<LoginPresentation> m_presentation;
    SingleActiveRequest<LoginRequest> m_activeRequest;
};
