/*
 * Sends requests to the WeChat window and turns the URLs that return into delegate calls. For a
 * sign-in or a shared card, send's completion tells only whether the request was taken; the
 * outcome travels separately, as a callback URL queued by openInApp, which reaches the delegate
 * through handleOpenURL and dispatch. Universal links join the same path with their last part in
 * place of the host. registerApp has to come first, as the app id is both the callback scheme and
 * part of the link prefix.
 */
#include "Platform/ProviderApps/WechatClient.h"

#include "Platform/ProviderApps/ProviderApp.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QUrlQuery>
#include <utility>

namespace Platform::ProviderApps {

namespace {

// Queues the answer on the application's event loop, so that a caller of send gets it after send
// has returned. An empty function is dropped here, since calling one would throw.
void answerLater(std::function<void(bool)> completion, bool taken) {
    if (!completion) {
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [completion = std::move(completion), taken] { completion(taken); }, Qt::QueuedConnection);
}

// Keeps a missing item (none) apart from an empty one, which queryItemValue alone would both give
// as an empty string.
std::optional<QString> item(const QUrlQuery &query, const QString &key) {
    if (!query.hasQueryItem(key)) {
        return std::nullopt;
    }
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

QString WechatAuthResponse::debugDescription() const {
    // The code can be exchanged for a login, so the description shows only whether there is one
    // and can go into a log.
    return QStringLiteral("<SendAuthResp errCode=%1 code=%2 state=%3>")
        .arg(errCode)
        .arg(code ? QStringLiteral("<redacted>") : QStringLiteral("nil"))
        .arg(state ? *state : QStringLiteral("nil"));
}

QString WechatMessageResponse::debugDescription() const {
    return QStringLiteral("<SendMessageToWXResp errCode=%1>").arg(errCode);
}

QString WechatLaunchRequest::debugDescription() const {
    return QStringLiteral("<LaunchFromWXReq hasExtInfo=%1>")
        .arg(messageExtInfo ? QStringLiteral("yes") : QStringLiteral("no"));
}

QString WechatOtherRequest::debugDescription() const {
    return QStringLiteral("<BaseReq kind=%1>").arg(kind);
}

WechatClient &WechatClient::shared() {
    static WechatClient client;
    return client;
}

bool WechatClient::registerApp(const QString &appID, const QString &universalLink) {
    m_appID = appID;
    m_universalLink = universalLink;
    // An empty id is stored as well, replacing an earlier one, and answers false.
    return !appID.isEmpty();
}

QUrl WechatClient::callbackURL(const QString &host, const QString &query) const {
    QUrl url;
    url.setScheme(m_appID.toLower());
    url.setHost(host);
    url.setQuery(query);
    return url;
}

void WechatClient::send(const WechatRequest &request, std::function<void(bool)> completion) {
    if (!isRegistered()) {
        answerLater(std::move(completion), false);
        return;
    }
    if (const auto *auth = std::get_if<WechatAuthRequest>(&request)) {
        const QString state = auth->state;
        // The callback keeps a plain `this`, so the client must outlive the consent window;
        // shared() lives until the program ends.
        const bool shown = authorize(
            {.provider = Provider::wechat, .appID = m_appID, .scope = auth->scope}, state,
            [this, state](const Authorization &authorization) {
                QUrlQuery query;
                // A success carries no errCode, and dispatch reads a missing one as 0. An approval
                // for which the server gave no grant takes the other branch and becomes
                // wechatCommonError.
                if (authorization.choice == ConsentChoice::approve && authorization.grant) {
                    query.addQueryItem(QStringLiteral("code"), authorization.grant->code);
                } else {
                    const int code =
                        authorization.choice == ConsentChoice::cancel ? wechatUserCancel
                        : authorization.choice == ConsentChoice::deny ? wechatAuthDeny
                                                                      : wechatCommonError;
                    query.addQueryItem(QStringLiteral("errCode"), QString::number(code));
                }
                // Added to failures as well, so that the delegate can match any answer to its
                // request.
                query.addQueryItem(QStringLiteral("state"), state);
                openInApp(callbackURL(QStringLiteral("oauth"), query.toString(QUrl::FullyEncoded)));
            });
        answerLater(std::move(completion), shown);
        return;
    }
    const std::shared_ptr<ConsentPresenter> presenter = ConsentPresenter::installed();
    if (!presenter) {
        answerLater(std::move(completion), false);
        return;
    }
    if (const auto *service = std::get_if<WechatOpenCustomerServiceRequest>(&request)) {
        // The completion is the only answer to a chat: it waits until the window is up, and no
        // callback URL follows. It needs no answerLater, because the presenter itself answers
        // later.
        presenter->presentChat(
            {.provider = Provider::wechat, .corpID = service->corpID, .url = service->url},
            [completion = std::move(completion)] {
                if (completion) {
                    completion(true);
                }
            });
        return;
    }
    // Reached once the other two kinds have returned. std::get throws on any other kind, so a new
    // request type needs its own branch above.
    const auto &message = std::get<WechatMessageRequest>(request);
    presenter->presentShareCard(
        {.provider = Provider::wechat,
         .target = message.scene == 0 ? QStringLiteral("chat") : QStringLiteral("timeline"),
         .title = message.title,
         .description = message.description,
         .thumbnail = message.thumbnail,
         .url = message.webpageURL},
        [this](ShareCardChoice choice) {
            // The completion has already been told true by then, so a window closed without a
            // choice leaves the delegate with no response.
            if (choice == ShareCardChoice::noAnswer) {
                return;
            }
            const int code = choice == ShareCardChoice::send ? wechatSuccess : wechatUserCancel;
            openInApp(callbackURL(QStringLiteral("resp"), QStringLiteral("errCode=%1").arg(code)));
        });
    answerLater(std::move(completion), true);
}

bool WechatClient::handleOpenURL(const QUrl &url, WechatDelegate &delegate) {
    if (!isRegistered() || url.scheme().compare(m_appID, Qt::CaseInsensitive) != 0) {
        return false;
    }
    return dispatch(url.host(), url, delegate);
}

bool WechatClient::handleUniversalLink(const QUrl &url, WechatDelegate &delegate) {
    if (!isRegistered() || m_universalLink.isEmpty()) {
        return false;
    }
    // The id is joined to the link as it stands, so a slash between them must already end the
    // registered link. For id "wx12", a URL of link + "wx12/oauth?code=7" leaves "oauth" for
    // dispatch.
    const QString prefix = m_universalLink + m_appID + QLatin1Char('/');
    // The query is cut only for the comparison; dispatch gets the full URL and reads the items
    // from it.
    const QString text = url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!text.startsWith(prefix)) {
        return false;
    }
    return dispatch(text.mid(prefix.size()), url, delegate);
}

// Names are compared exactly, so "oauth/" from a universal link is not taken for "oauth".
bool WechatClient::dispatch(const QString &host, const QUrl &url, WechatDelegate &delegate) {
    const QUrlQuery query(url);
    if (host == QLatin1String("oauth")) {
        delegate.onResp(WechatAuthResponse{
            .errCode = item(query, QStringLiteral("errCode")).value_or(QStringLiteral("0")).toInt(),
            .code = item(query, QStringLiteral("code")),
            .state = item(query, QStringLiteral("state")),
        });
        return true;
    }
    if (host == QLatin1String("resp")) {
        delegate.onResp(WechatMessageResponse{
            .errCode = item(query, QStringLiteral("errCode")).value_or(QStringLiteral("0")).toInt(),
        });
        return true;
    }
    if (host == QLatin1String("launch")) {
        // A launch without "ext" still reaches the delegate, with messageExtInfo unset.
        delegate.onReq(WechatLaunchRequest{.messageExtInfo = item(query, QStringLiteral("ext"))});
        return true;
    }
    if (host == QLatin1String("show")) {
        delegate.onReq(WechatOtherRequest{.kind = host});
        return true;
    }
    // An unknown name makes no delegate call, and false tells the caller that the URL was not
    // handled, even though scheme or prefix matched.
    return false;
}

} // namespace Platform::ProviderApps
