/*
 * Handles WeChat sign-in, sharing, customer service and launches from WeChat. login() sends a
 * request and waits on a continuation, and the answer comes back through handle(), which passes
 * this object to the client, and onResp(). m_continuation and m_pendingState describe the one
 * sign-in that may be pending and are set and cleared together. A launch takes another path, from
 * onReq() through the payload's URL to openZerezozuURL(), which passes on only this app's decision
 * links.
 */
#include "Zerezozu/Domain/Services/Login/WechatService.h"

#include "Zerezozu/Domain/Models/Region.h"
#include "Zerezozu/Domain/Services/Login/AuthInfo.h"
#include "Zerezozu/Domain/Services/Login/MessengerActivityType.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUuid>

using namespace Platform::ProviderApps;
using ZerezozuCore::Json;

WechatService &WechatService::shared() {
    static WechatService service;
    return service;
}

WechatService::WechatService()
    : m_settings(SignInSettings::fromDefaults()) {}

void WechatService::setup() {
    Log::info("Setup");
    // Registration happens here and not in the constructor, so LoginManager::setup() has to run
    // before requests are sent.
    WechatClient::shared().registerApp(m_settings.wechatAppID, m_settings.wechatUniversalLink);
}

// With no sign-in pending this only clears the members. Dropping m_continuation does not cut off
// the waiting coroutine, which holds its own copy of the shared state and receives the error later
// from the event loop.
void WechatService::endPendingSignIn(const ZerezozuError &error) {
    if (m_continuation) {
        m_continuation->resumeThrowing(error);
    }
    m_continuation.reset();
    m_pendingState.reset();
}

QCoro::Task<Json> WechatService::login() {
    Log::info("started");
    // An earlier sign-in that still waits ends now: this one takes its place.
    endPendingSignIn(ZerezozuError(ZerezozuError::ErrorCode::clientError, "Client error"));
    // A fresh value for each attempt lets onResp() tell this sign-in's answer from one that
    // belongs to another attempt.
    const QString state = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    m_pendingState = state;
    m_continuation.emplace();
    // The local copy shares its state with the member. It is needed because onResp() and
    // endPendingSignIn() reset the member while this coroutine still has to wait on it.
    const OneShotContinuation<Json> continuation = *m_continuation;

    // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
    WechatRequest request =
        WechatAuthRequest{.scope = QStringLiteral("snsapi_userinfo"), .state = state};
    const bool handedOn = co_await send(std::move(request));
    // WeChat could not be asked: no answer will come.
    if (!handedOn && m_pendingState == state) {
        endPendingSignIn(ZerezozuError(ZerezozuError::ErrorCode::clientError, "Client error"));
    }
    // An answer or error that came before this line is kept in the shared state, so the wait then
    // returns at once.
    co_return co_await continuation.wait();
}

QCoro::Task<void> WechatService::logout() {
    Log::info("logout");
    co_return;
}

// Turns the client's callback into an awaitable result. It says only whether the request was
// taken; the answer to a sign-in arrives separately through onResp().
QCoro::Task<bool> WechatService::send(WechatRequest request) {
    OneShotContinuation<bool> answered;
    WechatClient::shared().send(request,
                                [answered](bool taken) mutable { answered.resume(taken); });
    co_return co_await answered.wait();
}

void WechatService::onResp(const WechatResponse &response) {
    const auto *auth = std::get_if<WechatAuthResponse>(&response);
    if (auth == nullptr) {
        Log::warn("Unhandled response: " +
                  std::get<WechatMessageResponse>(response).debugDescription());
        return;
    }
    Log::info("Auth response: " + auth->debugDescription());
    if (m_continuation) {
        // Success needs both a code and the state of the pending attempt. Anything else, such as
        // an answer without a code, ends the wait with an error instead of leaving login()
        // suspended.
        if (auth->code && m_pendingState && auth->state == m_pendingState) {
            m_continuation->resume(ZerezozuCore::JsonEncoder().toJson(
                WechatAuthInfo{.authCode = auth->code->toStdString()}));
        } else {
            m_continuation->resumeThrowing(
                ZerezozuError(ZerezozuError::ErrorCode::unknown, "Unknown error"));
        }
    }
    // Cleared after either outcome, so a second answer finds nothing pending and is dropped.
    m_continuation.reset();
    m_pendingState.reset();
}

void WechatService::onReq(const WechatAppRequest &request) {
    const auto *launch = std::get_if<WechatLaunchRequest>(&request);
    if (launch == nullptr) {
        Log::warn("Unhandled request: " + std::get<WechatOtherRequest>(request).debugDescription());
        return;
    }
    Log::info("Launched from WeChat: " + launch->debugDescription());
    // A launch without extra info becomes an empty text, which is not valid JSON and so ends in
    // the decode error below.
    const QString extInfo = launch->messageExtInfo.value_or(QString());
    Log::info("Message ext info: " + extInfo);
    WechatLaunchPayload payload;
    try {
        payload = ZerezozuCore::JsonDecoder().decode<WechatLaunchPayload>(extInfo.toStdString());
    } catch (const std::exception &error) {
        Log::error(std::string("Failed to decode WechatLaunchPayload: ") + error.what());
        return;
    }
    const QUrl url(QString::fromStdString(payload.url), QUrl::StrictMode);
    // A relative text such as "/decisions/abc" is a valid QUrl, so the missing scheme has to be
    // tested separately.
    if (!url.isValid() || url.scheme().isEmpty()) {
        return;
    }
    openZerezozuURL(url);
}

bool WechatService::isZerezozuLaunchURL(const QUrl &url) {
    static const QRegularExpression decisionPath(
        QStringLiteral("^/decisions/[A-Za-z0-9_-]{1,64}$"));
    if (!url.isValid() || !url.userInfo().isEmpty() || url.hasFragment() ||
        !decisionPath.match(url.path()).hasMatch()) {
        return false;
    }
    const QString host = url.host();
    const bool isOwnHost =
        host == websiteURL(Region::global).host() || host == websiteURL(Region::cn).host();
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wheelwise")) {
        return isOwnHost || QHostAddress(host).isLoopback();
    }
    // The local backend's links.
    return scheme == QLatin1String("http") && QHostAddress(host).isLoopback();
}

bool WechatService::openZerezozuURL(const QUrl &url) {
    if (!isZerezozuLaunchURL(url)) {
        Log::warn("Ignoring a WeChat launch link that is not a decision link of this app");
        return false;
    }
    Log::info("Opening decision URL: " + url.toString());
    // openURLHandler may be unset, and calling an empty std::function would throw; the link then
    // counts as not opened.
    if (!openURLHandler) {
        return false;
    }
    return openURLHandler(url);
}

bool WechatService::handle(const QUrl &url) {
    const bool handled = WechatClient::shared().handleOpenURL(url, *this);
    if (handled) {
        Log::info("Open url with Wechat");
    }
    return handled;
}

bool WechatService::handle(const UserActivity &userActivity) {
    // Without a web-page URL the client is not asked and the activity stays free for other
    // handlers.
    const bool handled = userActivity.webpageURL && WechatClient::shared().handleUniversalLink(
                                                        *userActivity.webpageURL, *this);
    if (handled) {
        Log::info("Handle user activity with Wechat");
    }
    return handled;
}

QString WechatService::description() const {
    return QStringLiteral("WechatService");
}

QCoro::Task<void> WechatService::openCustomerService() {
    Log::info("contact");
    WechatRequest request =
        WechatOpenCustomerServiceRequest{.corpID = m_settings.wechatCustomerServiceCorpID,
                                         .url = m_settings.wechatCustomerServiceURL};
    co_await send(std::move(request));
}

QCoro::Task<void> WechatService::share(QUrl url, std::optional<QImage> image,
                                       std::optional<QString> title,
                                       std::optional<QString> description, QString activityType) {
    // An unsupported type is logged and the task ends normally, unlike QQService::share(), which
    // throws, so the caller cannot tell from the task that nothing was sent.
    if (activityType != ActivityType::wechat && activityType != ActivityType::wechatMoments) {
        Log::error("Unsupported share method: " + activityType);
        co_return;
    }
    WechatMessageRequest request{
        .scene = activityType == ActivityType::wechat ? 0 : 1,
        .title = title.value_or(qtTrId("app_name")),
        .description = description.value_or(QString()),
        .thumbnail = image.value_or(QImage(QStringLiteral(":/Images/share_app_icon.svg"))),
        .webpageURL = url,
    };
    co_await send(std::move(request));
}
