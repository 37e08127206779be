/*
 * Both handle overloads end in handleURL, so its false answer declines every link.
 */
#include "Zerezozu/Services/Login/GoogleSignIn.h"

GoogleSignIn &GoogleSignIn::shared() {
    static GoogleSignIn client;
    return client;
}

bool GoogleSignIn::handleURL(const QUrl &) {
    return false;
}

bool GoogleSignIn::handle(const QUrl &url) {
    return handleURL(url);
}

bool GoogleSignIn::handle(const UserActivity &userActivity) {
    // The dereference below needs a URL to be present.
    if (!userActivity.webpageURL) {
        return false;
    }
    return handleURL(*userActivity.webpageURL);
}

QString GoogleSignIn::description() const {
    return QStringLiteral("GoogleSignIn");
}
