/*
 * Runs one Google sign-in at a time as a round trip through a URL. signIn stores the state and
 * completion, asks authorize() for consent, and packs what comes back, tokens or an error word,
 * into a redirect that openInApp queues. handleURL later takes such a redirect apart, matches its
 * state against the waiting one and ends the sign-in through finish. configure must have run with
 * an identifier carrying the expected suffix, since the sending and the receiving side both derive
 * the scheme from it.
 */
#include "Platform/ProviderApps/GoogleSignInClient.h"

#include <QUrlQuery>
#include <utility>

namespace Platform::ProviderApps {

namespace {
const QString redirectPath = QStringLiteral("/oauth2redirect");
const QString clientSuffix = QStringLiteral(".apps.googleusercontent.com");
} // namespace

GoogleSignInClient &GoogleSignInClient::shared() {
    static GoogleSignInClient client;
    return client;
}

void GoogleSignInClient::configure(const QString &clientID) {
    m_clientID = clientID;
}

QString GoogleSignInClient::redirectScheme() const {
    // An identifier without the suffix, or none at all, gives an empty scheme, which signIn
    // reports as not configured and handleURL refuses. Otherwise
    // "12-ab.apps.googleusercontent.com" becomes "com.googleusercontent.apps.12-ab".
    if (!m_clientID.endsWith(clientSuffix)) {
        return {};
    }
    return QStringLiteral("com.googleusercontent.apps.") + m_clientID.chopped(clientSuffix.size());
}

void GoogleSignInClient::signIn(std::function<void(GoogleSignInResult)> completion) {
    // The earlier completion has to run before m_pending is overwritten below; afterwards it would
    // be lost without an answer.
    if (m_pending) {
        finish(SignInError(SignInError::Code::canceled, "Another sign-in started"));
    }
    if (redirectScheme().isEmpty()) {
        completion(SignInError(SignInError::Code::failed, "Google sign-in is not configured"));
        return;
    }
    const QString state = randomState();
    const QString scheme = redirectScheme();
    // Set before authorize(), because finish does nothing while no sign-in waits and the failure
    // branch below relies on it.
    m_pending = Pending{.state = state, .completion = std::move(completion)};
    const bool shown = authorize(
        {.provider = Provider::google, .appID = m_clientID, .scope = QStringLiteral("openid")},
        state, [scheme, state](const Authorization &authorization) {
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("state"), state);
            // An approval without a grant falls to the else branch and travels as server_error,
            // which handleURL turns into the failed code.
            if (authorization.choice == ConsentChoice::approve && authorization.grant) {
                query.addQueryItem(QStringLiteral("id_token"), authorization.grant->idToken);
                query.addQueryItem(QStringLiteral("access_token"),
                                   authorization.grant->accessToken);
                query.addQueryItem(QStringLiteral("refresh_token"),
                                   authorization.grant->refreshToken);
            } else {
                query.addQueryItem(
                    QStringLiteral("error"),
                    authorization.choice == ConsentChoice::cancel ? QStringLiteral("canceled")
                    : authorization.choice == ConsentChoice::deny ? QStringLiteral("access_denied")
                                                                  : QStringLiteral("server_error"));
            }
            QUrl url;
            url.setScheme(scheme);
            url.setPath(redirectPath);
            url.setQuery(query);
            openInApp(url);
        });
    if (!shown) {
        finish(SignInError(SignInError::Code::notInstalled, "No browser sheet can be shown"));
    }
}

bool GoogleSignInClient::handleURL(const QUrl &url) {
    if (!m_pending || redirectScheme().isEmpty() ||
        url.scheme().compare(redirectScheme(), Qt::CaseInsensitive) != 0 ||
        url.path() != redirectPath) {
        return false;
    }
    const QUrlQuery query(url);
    // A wrong state still counts as handled: the waiting sign-in fails and the caller gets true.
    if (query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != m_pending->state) {
        finish(SignInError(SignInError::Code::failed, "The answer is not of this sign-in"));
        return true;
    }
    const QString error = query.queryItemValue(QStringLiteral("error"));
    if (!error.isEmpty()) {
        finish(SignInError(error == QLatin1String("canceled")        ? SignInError::Code::canceled
                           : error == QLatin1String("access_denied") ? SignInError::Code::denied
                                                                     : SignInError::Code::failed,
                           "Google sign-in ended: " + error.toStdString()));
        return true;
    }
    GoogleSignInUser user{
        .accessToken = query.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded),
        .refreshToken = query.queryItemValue(QStringLiteral("refresh_token"), QUrl::FullyDecoded),
    };
    // Keeps a redirect without the item apart from one with an empty value: idToken stays unset
    // only in the first case.
    if (query.hasQueryItem(QStringLiteral("id_token"))) {
        user.idToken = query.queryItemValue(QStringLiteral("id_token"), QUrl::FullyDecoded);
    }
    m_currentUser = user;
    finish(std::move(user));
    return true;
}

void GoogleSignInClient::signOut() {
    m_currentUser.reset();
}

void GoogleSignInClient::finish(GoogleSignInResult result) {
    if (!m_pending) {
        return;
    }
    // Moved out and cleared before the call, so that a completion may start a new sign-in without
    // finish wiping the new m_pending afterwards.
    auto completion = std::move(m_pending->completion);
    m_pending.reset();
    if (completion) {
        completion(std::move(result));
    }
}

} // namespace Platform::ProviderApps
