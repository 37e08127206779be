#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <variant>

// The WeChat client library as this app uses it: registration, requests handed to the WeChat
// app (sign-in, customer-service chat, link cards) and the answers WeChat opens the app with,
// "<app id>://oauth?code=…&state=…", "<app id>://resp?errCode=…", "<app id>://launch?ext=…" (or
// the same under the universal link). The WeChat app is the stand-in of ProviderApp.h.
namespace Platform::ProviderApps {

// WeChat's answer codes.
enum WechatErrorCode {
    wechatSuccess = 0,
    wechatCommonError = -1,
    wechatUserCancel = -2,
    wechatAuthDeny = -4
};

struct WechatAuthRequest {
    QString scope{};
    QString state{};
};
struct WechatOpenCustomerServiceRequest {
    QString corpID{};
    QUrl url{};
};
// A rich message with a web page: scene 0 a chat, 1 the timeline.
struct WechatMessageRequest {
    int scene = 0;
    QString title{};
    QString description{};
    QImage thumbnail{};
    QUrl webpageURL{};
};
using WechatRequest =
    std::variant<WechatAuthRequest, WechatOpenCustomerServiceRequest, WechatMessageRequest>;

// Its debug description never shows the code itself.
struct WechatAuthResponse {
    int errCode = wechatSuccess;
    std::optional<QString> code{};
    std::optional<QString> state{};
    QString debugDescription() const;
};
struct WechatMessageResponse {
    int errCode = wechatSuccess;
    QString debugDescription() const;
};
using WechatResponse = std::variant<WechatAuthResponse, WechatMessageResponse>;

// WeChat opening the app from a message; its extension info is the message's own text.
struct WechatLaunchRequest {
    std::optional<QString> messageExtInfo{};
    QString debugDescription() const;
};
// Any other request WeChat sends ("<app id>://show?…").
struct WechatOtherRequest {
    QString kind{};
    QString debugDescription() const;
};
using WechatAppRequest = std::variant<WechatLaunchRequest, WechatOtherRequest>;

class WechatDelegate {
public:
    virtual ~WechatDelegate() = default;
    virtual void onResp(const WechatResponse &response) = 0;
    virtual void onReq(const WechatAppRequest &request) = 0;
};

class WechatClient {
public:
    static WechatClient &shared();

    // Registers the app; false for an empty app id.
    bool registerApp(const QString &appID, const QString &universalLink);
    bool isRegistered() const { return !m_appID.isEmpty(); }

    // Hands the request to WeChat; `completion` (queued) says whether WeChat took it: false when
    // the app is not registered or WeChat is not installed.
    void send(const WechatRequest &request, std::function<void(bool)> completion);

    // An answer or request of WeChat's: the delegate is called back before these return. False
    // for a URL that is not WeChat's for this app.
    bool handleOpenURL(const QUrl &url, WechatDelegate &delegate);
    bool handleUniversalLink(const QUrl &url, WechatDelegate &delegate);

    // The URL WeChat opens the app with for `host` ("oauth", "resp", "launch") and its query.
    QUrl callbackURL(const QString &host, const QString &query) const;

private:
    bool dispatch(const QString &host, const QUrl &url, WechatDelegate &delegate);

    QString m_appID{};
    QString m_universalLink{};
};

} // namespace Platform::ProviderApps
