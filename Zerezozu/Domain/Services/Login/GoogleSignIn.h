#pragma once

#include "Platform/ProviderApps/GoogleSignInClient.h"
#include "Zerezozu/Domain/Services/URLHandler.h"

// The Google sign-in client's shared instance as a member of the URL chain: it takes the
// redirects of its own sign-in flow. It is configured with the app's client id when first used.
class GoogleSignIn final : public URLHandler {
public:
    static GoogleSignIn &shared();

    Platform::ProviderApps::GoogleSignInClient &client();

    // The client's own URL handling: true for the redirect of the sign-in that waits.
    bool handleURL(const QUrl &url);

    bool handle(const QUrl &url) override;
    // The activity's web-page URL through the client's URL handling; false without one.
    bool handle(const UserActivity &userActivity) override;
    QString description() const override;

private:
    GoogleSignIn();
};
