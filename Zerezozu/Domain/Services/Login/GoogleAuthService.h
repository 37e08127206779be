#pragma once

#include "Zerezozu/Domain/Services/Login/AuthService.h"

// Google sign-in through the Google sign-in client's shared instance. The login manager makes
// one. Main thread.
class GoogleAuthService final : public AuthService {
public:
    AuthType authType() const override { return AuthType::google; }
    // A GoogleAuthInfo; throws the client's error unchanged (a cancellation included),
    // ZerezozuError `clientError` without a window to present from, `unauthorized` for a user
    // without an identity token.
    QCoro::Task<ZerezozuCore::Json> login() override;
    // Signs the client out.
    QCoro::Task<void> logout() override;
};
