#pragma once

#include "Platform/ProviderApps/AlipayClient.h"
#include "Zerezozu/Domain/Services/Login/AuthService.h"
#include "Zerezozu/Domain/Services/Login/OneShotContinuation.h"
#include "Zerezozu/Domain/Services/Login/SignInSettings.h"
#include "Zerezozu/Domain/Services/URLHandler.h"

#include <optional>

// Signs in with Alipay by the authorization-code flow of its client library: the authorization
// URL for the app's Alipay app id and a fresh state goes to the library, and the answer comes
// back by the library's completion or as a callback URL with the host "apmqpdispatch". An answer
// whose "state" is missing or differs from the request's is refused. One per process. Main
// thread.
class AlipayService final : public URLHandler, public AuthService {
public:
    static AlipayService &shared();

    AuthType authType() const override { return AuthType::alipay; }
    // An AlipayAuthInfo; throws ZerezozuError `clientError` for any other answer.
    QCoro::Task<ZerezozuCore::Json> login() override;
    QCoro::Task<void> logout() override;

    bool handle(const QUrl &url) override;
    bool handle(const UserActivity &userActivity) override;
    QString description() const override;

    // Ends the pending sign-in with the library's response; any thread.
    void handleResponse(const std::optional<Platform::ProviderApps::AlipayResponse> &response);

    // The authorization URL of a request with `state`.
    QString authorizationURL(const QString &state) const;
    // A new state: the Base64 of a new UUID's canonical text, without padding.
    static QString makeState();

private:
    AlipayService();
    void finishResponse(std::optional<int> resultCode, std::optional<QString> authCode,
                        std::optional<QString> state);
    void endPendingSignIn();

    SignInSettings m_settings;
    std::optional<OneShotContinuation<ZerezozuCore::Json>> m_continuation;
    std::optional<QString> m_pendingState;
};
