#pragma once

#include "Platform/ProviderApps/AppleAuthorization.h"
#include "Zerezozu/Domain/Services/Login/AuthService.h"
#include "Zerezozu/Domain/Services/Login/OneShotContinuation.h"

#include <memory>
#include <optional>

// Sign in with Apple: one authorization request for the full name and the e-mail address, whose
// controller answers this service directly. The login manager makes one. Main thread.
class AppleAuthService final : public AuthService,
                               public Platform::ProviderApps::AppleAuthorizationDelegate {
public:
    AppleAuthService();
    ~AppleAuthService() override;

    AuthType authType() const override { return AuthType::apple; }
    // An AppleAuthInfo; throws the controller's error unchanged (a cancellation included),
    // ZerezozuError `unknown` for a credential without its code or token.
    QCoro::Task<ZerezozuCore::Json> login() override;
    QCoro::Task<void> logout() override;

    void didCompleteWithAuthorization(
        const Platform::ProviderApps::AppleCredential &credential) override;
    void didCompleteWithError(const Platform::ProviderApps::SignInError &error) override;
    bool hasPresentationAnchor() override;

private:
    QString m_clientID;
    std::unique_ptr<Platform::ProviderApps::AppleAuthorizationController> m_controller;
    std::optional<OneShotContinuation<ZerezozuCore::Json>> m_continuation;
};
