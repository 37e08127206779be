#pragma once

#include "ZerezozuCore/ServiceSlot.h"

#include <QImage>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// What stands, on this desktop, for the apps and system sheets of the sign-in and messenger
// providers. A sign-in asks "the other app" for consent; the person approves as an account of
// theirs, cancels or denies, or closes the window without an answer. On approval the provider's
// server (the identity endpoints of the local backend) mints a single-use code bound to the
// provider, the app id, the account and the request's state, and the other app hands it back the
// way that provider does: by opening a callback URL in this app (appOpener()), or directly.
namespace Platform::ProviderApps {

enum class Provider { wechat, alipay, qq, apple, google };
// "wechat", "alipay", "qq", "apple", "google": the identity server's name of the provider.
QString providerName(Provider provider);

// A request for the person's consent to sign the app in.
struct ConsentRequest {
    Provider provider;
    // The app id the sign-in is for, as the provider knows the app.
    QString appID{};
    // What the app asks for ("snsapi_userinfo", "auth_user", "full name, email").
    QString scope{};
};

enum class ConsentChoice { approve, cancel, deny, noAnswer };

struct ConsentAnswer {
    ConsentChoice choice = ConsentChoice::noAnswer;
    // The account the person approved as; only for approve.
    QString accountName{};
};

// A link card to send to a chat, the timeline or QZone.
struct ShareCard {
    Provider provider;
    // "chat", "timeline" (WeChat), "qq", "qzone".
    QString target{};
    QString title{};
    QString description{};
    QImage thumbnail{};
    QUrl url{};
};

enum class ShareCardChoice { send, cancel, noAnswer };

// A customer-service chat of the maker, opened in the messenger.
struct ChatRequest {
    Provider provider;
    QString corpID{};
    QUrl url{};
};

// The windows of the other apps. The app shell installs the one that shows them; with none
// installed the provider's app counts as not installed. Each answer arrives once, later, on the
// main thread; a window closed without a choice answers noAnswer.
class ConsentPresenter {
public:
    virtual ~ConsentPresenter() = default;
    virtual void presentConsent(const ConsentRequest &request,
                                std::function<void(ConsentAnswer)> answer) = 0;
    virtual void presentShareCard(const ShareCard &card,
                                  std::function<void(ShareCardChoice)> answer) = 0;
    // The chat window; `shown` runs once it is up.
    virtual void presentChat(const ChatRequest &request, std::function<void()> shown) = 0;

    using Slot = ZerezozuCore::ServiceSlot<ConsentPresenter>;
    static std::shared_ptr<ConsentPresenter> installed() { return Slot::installed(); }
};

// How another app opens this one with a URL: the system hands it to the app's URL handlers.
class AppOpener {
public:
    virtual ~AppOpener() = default;
    virtual void open(const QUrl &url) = 0;

    using Slot = ZerezozuCore::ServiceSlot<AppOpener>;
};
// Opens `url` in this app, queued as the system does; dropped while no opener is installed.
void openInApp(const QUrl &url);

// A failure of a provider's sign-in, as its client library reports it.
class SignInError : public std::runtime_error {
public:
    enum class Code { canceled, denied, failed, notInstalled, notHandled };
    SignInError(Code code, const std::string &message)
        : std::runtime_error(message)
        , m_code(code) {}
    Code code() const { return m_code; }

private:
    Code m_code;
};

// What the provider's server hands out for one approval.
struct Grant {
    QString code{};
    QString idToken{};
    QString accessToken{};
    QString refreshToken{};
};

// The providers' server: the identity endpoints of the local backend. Its address is the one set
// here, else WHEELWISE_IDENTITY_URL, else WHEELWISE_BACKEND_URL. It answers only callers that
// send its secret: the one set here, else WHEELWISE_IDENTITY_SECRET, else the contents of the
// file WHEELWISE_IDENTITY_SECRET_FILE (the backend's <data>/identity-secret), read anew for each
// grant so that a restarted backend's new secret is taken. The secret is never logged.
class IdentityServer {
public:
    static QUrl baseURL();
    static void setBaseURL(const QUrl &url);
    static void setSecret(const QString &secret);

    // Asks for a grant for `subject`'s approval of the request with `state`; `done` gets none
    // when the server cannot be reached or refuses. Main thread.
    static void grant(Provider provider, const QString &appID, const QString &subject,
                      const QString &state, std::function<void(std::optional<Grant>)> done);
};

// The approval of one sign-in request in the other app: consent, then the server's grant.
struct Authorization {
    ConsentChoice choice = ConsentChoice::noAnswer;
    QString accountName{};
    // For an approval: none when the provider's server gave nothing.
    std::optional<Grant> grant{};
};

// Asks for consent and, on approval, for the grant; `done` runs once unless the window was
// closed without an answer, in which case it never runs. False when no window can be shown (the
// provider's app is not installed), and `done` never runs then either.
bool authorize(const ConsentRequest &request, const QString &state,
               std::function<void(Authorization)> done);

// A random state or nonce: 32 hexadecimal digits.
QString randomState();

} // namespace Platform::ProviderApps
