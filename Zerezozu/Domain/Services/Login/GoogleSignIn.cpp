/*
 * Gives the Google client one access point that configures it and feeds it redirect URLs. Both
 * handle() overloads end in handleURL().
 */
#include "Zerezozu/Domain/Services/Login/GoogleSignIn.h"

#include "Zerezozu/Domain/Services/Login/SignInSettings.h"

GoogleSignIn &GoogleSignIn::shared() {
    static GoogleSignIn instance;
    return instance;
}

GoogleSignIn::GoogleSignIn() {
    client().configure(SignInSettings::fromDefaults().googleClientID);
}

// The constructor calls this too, so it must not go through shared(), whose static instance is
// still being built then.
Platform::ProviderApps::GoogleSignInClient &GoogleSignIn::client() {
    return Platform::ProviderApps::GoogleSignInClient::shared();
}

bool GoogleSignIn::handleURL(const QUrl &url) {
    return client().handleURL(url);
}

bool GoogleSignIn::handle(const QUrl &url) {
    return handleURL(url);
}

bool GoogleSignIn::handle(const UserActivity &userActivity) {
    if (!userActivity.webpageURL) {
        return false;
    }
    return handleURL(*userActivity.webpageURL);
}

QString GoogleSignIn::description() const {
    return QStringLiteral("GoogleSignIn");
}
