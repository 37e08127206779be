#pragma once

#include "Zerezozu/Domain/Services/ZerezozuServiceModels.h"
#include "ZerezozuCore/JsonCoding.h"

#include <QCoro/QCoroTask>

// One way of signing in: asks the provider to authenticate the person at the device and gives
// back the provider's payload as JSON, which the app does not read: the backend redeems it as
// the "auth_info" of a sign-in or link. Main thread.
class AuthService {
public:
    AuthService() = default;
    AuthService(const AuthService &) = delete;
    AuthService &operator=(const AuthService &) = delete;
    virtual ~AuthService() = default;

    virtual AuthType authType() const = 0;
    // Once at launch; nothing by default.
    virtual void setup() {}
    // The provider's payload; throws when the sign-in fails or is cancelled.
    virtual QCoro::Task<ZerezozuCore::Json> login() = 0;
    // Never fails.
    virtual QCoro::Task<void> logout() = 0;
};
