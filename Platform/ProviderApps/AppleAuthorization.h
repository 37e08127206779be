#pragma once

#include "Platform/ProviderApps/ProviderApp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>

// Sign in with Apple as this app uses it: an authorization controller for one Apple ID request,
// presented as the system sheet (the stand-in of ProviderApp.h), which answers its delegate
// directly.
namespace Platform::ProviderApps {

struct PersonNameComponents {
    std::optional<QString> givenName{};
    std::optional<QString> familyName{};
};

struct AppleIDCredential {
    QString user{};
    std::optional<QByteArray> authorizationCode{};
    std::optional<QByteArray> identityToken{};
    std::optional<QString> email{};
    std::optional<PersonNameComponents> fullName{};
};
// A saved password the sheet may offer instead.
struct PasswordCredential {
    QString user{};
    QString password{};
};
using AppleCredential = std::variant<AppleIDCredential, PasswordCredential>;

// The sheet's error codes.
enum class AppleAuthorizationErrorCode { canceled = 1001, failed = 1004 };

class AppleAuthorizationDelegate {
public:
    virtual ~AppleAuthorizationDelegate() = default;
    virtual void didCompleteWithAuthorization(const AppleCredential &credential) = 0;
    virtual void didCompleteWithError(const SignInError &error) = 0;
    // Whether there is a window to present the sheet over.
    virtual bool hasPresentationAnchor() = 0;
};

// One request; answers nothing once it is gone.
class AppleAuthorizationController {
public:
    // `clientID`: the app's identifier with Apple. `scopes`: "fullName", "email".
    AppleAuthorizationController(QString clientID, QStringList scopes,
                                 AppleAuthorizationDelegate &delegate);
    ~AppleAuthorizationController();
    AppleAuthorizationController(const AppleAuthorizationController &) = delete;
    AppleAuthorizationController &operator=(const AppleAuthorizationController &) = delete;

    void performRequests();

private:
    QString m_clientID{};
    QStringList m_scopes{};
    AppleAuthorizationDelegate &m_delegate;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Platform::ProviderApps
