#pragma once

#include "Zerezozu/Services/URLHandler.h"

// The Google sign-in client. It takes the callback URLs of its own sign-in flow; this build has
// no Google client configured, so it takes none.
class GoogleSignIn final : public URLHandler {
public:
    static GoogleSignIn &shared();

    // The client's own URL handling: true for a sign-in callback it started.
    bool handleURL(const QUrl &url);

    bool handle(const QUrl &url) override;
    // The activity's web-page URL through the client's URL handling; false without one.
    bool handle(const UserActivity &userActivity) override;
    QString description() const override;
};
