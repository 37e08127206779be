/*
 * Turns the delegate callbacks of Apple's authorization into the result of a coroutine. login()
 * stores a continuation, starts a controller with this object as its delegate and waits; one of
 * the two completion callbacks then resumes it and clears the member. A credential counts only if
 * both its code and its identity token are present and decode as UTF-8. A callback that finds no
 * continuation resumes nothing.
 */
#include "Zerezozu/Domain/Services/Login/AppleAuthService.h"

#include "Zerezozu/Domain/Services/Login/AuthInfo.h"
#include "Zerezozu/Domain/Services/Login/PresentationAnchor.h"
#include "Zerezozu/Domain/Services/Login/SignInSettings.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <QStringDecoder>

using namespace Platform::ProviderApps;
using ZerezozuCore::Json;

namespace {

// An invalid sequence gives no text at all, where QString::fromUtf8() would put replacement
// characters into the code or token.
std::optional<std::string> utf8Text(const std::optional<QByteArray> &bytes) {
    if (!bytes) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(*bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text.toStdString();
}

} // namespace

AppleAuthService::AppleAuthService()
    : m_clientID(SignInSettings::fromDefaults().appleClientID) {}

AppleAuthService::~AppleAuthService() = default;

QCoro::Task<Json> AppleAuthService::login() {
    Log::info("started");
    // An earlier request that still waits ends now: this one takes its place.
    if (m_continuation) {
        // The replaced caller sees a cancellation, in the same error type that
        // didCompleteWithError() passes on.
        m_continuation->resumeThrowing(
            SignInError(SignInError::Code::canceled, "Another sign-in started"));
    }
    m_continuation.emplace();
    // Waits on a copy, since the callbacks reset the member while this coroutine is suspended.
    const OneShotContinuation<Json> continuation = *m_continuation;
    // Held in a member so that the controller outlives this call's setup and can answer later; the
    // assignment destroys the one of an earlier request.
    m_controller = std::make_unique<AppleAuthorizationController>(
        m_clientID, QStringList{QStringLiteral("fullName"), QStringLiteral("email")}, *this);
    // The continuation is stored by now, so an answer given during this call is not lost.
    m_controller->performRequests();
    co_return co_await continuation.wait();
}

QCoro::Task<void> AppleAuthService::logout() {
    Log::info("logout");
    co_return;
}

void AppleAuthService::didCompleteWithAuthorization(const AppleCredential &credential) {
    // Null for another kind of credential; code and token then stay empty and the check below ends
    // the sign-in, so appleID can be dereferenced after it.
    const auto *appleID = std::get_if<AppleIDCredential>(&credential);
    const std::optional<std::string> code =
        appleID ? utf8Text(appleID->authorizationCode) : std::nullopt;
    const std::optional<std::string> token =
        appleID ? utf8Text(appleID->identityToken) : std::nullopt;
    if (!code || !token) {
        const ZerezozuError error(ZerezozuError::ErrorCode::unknown, "Unknown error");
        Log::error("apple_auth_failed", &error);
        if (m_continuation) {
            m_continuation->resumeThrowing(
                ZerezozuError(ZerezozuError::ErrorCode::unknown, "Unknown error"));
        }
        m_continuation.reset();
        return;
    }
    AppleAuthInfo info{.authCode = *code, .userID = appleID->user.toStdString(), .idToken = *token};
    // Apple supplies the e-mail and name only on the first authorization of an app, so their
    // absence is normal and no error. Of the full name only the given name is kept.
    if (appleID->email) {
        info.email = appleID->email->toStdString();
    }
    if (appleID->fullName && appleID->fullName->givenName) {
        info.name = appleID->fullName->givenName->toStdString();
    }
    if (m_continuation) {
        m_continuation->resume(ZerezozuCore::JsonEncoder().toJson(info));
    }
    m_continuation.reset();
}

void AppleAuthService::didCompleteWithError(const SignInError &error) {
    if (m_continuation) {
        m_continuation->resumeThrowing(error);
    }
    m_continuation.reset();
}

bool AppleAuthService::hasPresentationAnchor() {
    return PresentationAnchor::isAvailable();
}
