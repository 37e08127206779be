#pragma once

#include "Platform/ProviderApps/ProviderApp.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <variant>

// The Google sign-in client as this app uses it: a sign-in presented in the browser sheet (the
// stand-in of ProviderApp.h), whose answer comes back as the redirect URL
// "<reversed client id>:/oauth2redirect?state=…&id_token=…" through the app's URL handling.
namespace Platform::ProviderApps {

struct GoogleSignInUser {
    std::optional<QString> idToken{};
    QString accessToken{};
    QString refreshToken{};
};
using GoogleSignInResult = std::variant<GoogleSignInUser, SignInError>;

class GoogleSignInClient {
public:
    static GoogleSignInClient &shared();

    // The client identifier ("….apps.googleusercontent.com"); the redirect scheme follows from it.
    void configure(const QString &clientID);
    QString clientID() const { return m_clientID; }
    QString redirectScheme() const;

    // Presents the sign-in; `completion` runs once with the signed-in user or the error. A
    // sign-in started while another waits ends the earlier one as cancelled.
    void signIn(std::function<void(GoogleSignInResult)> completion);
    // Consumes the redirect of the sign-in that waits; false for any other URL, and for a
    // redirect while none waits.
    bool handleURL(const QUrl &url);
    void signOut();
    bool hasCurrentUser() const { return m_currentUser.has_value(); }

private:
    struct Pending {
        QString state;
        std::function<void(GoogleSignInResult)> completion;
    };
    void finish(GoogleSignInResult result);

    QString m_clientID{};
    std::optional<Pending> m_pending{};
    std::optional<GoogleSignInUser> m_currentUser{};
};

} // namespace Platform::ProviderApps
