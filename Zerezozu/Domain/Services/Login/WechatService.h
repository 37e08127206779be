#pragma once

#include "Platform/ProviderApps/WechatClient.h"
#include "Zerezozu/Domain/Services/Login/AuthService.h"
#include "Zerezozu/Domain/Services/Login/OneShotContinuation.h"
#include "Zerezozu/Domain/Services/Login/ShareService.h"
#include "Zerezozu/Domain/Services/Login/SignInSettings.h"
#include "Zerezozu/Domain/Services/URLHandler.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"

#include <functional>
#include <optional>

// The app's gateway to WeChat: registers the app at launch, signs in with a WeChat
// authorization code, takes WeChat's answers and requests from the URL chain, opens a decision
// link a WeChat message launched the app with, opens the maker's customer-service chat and sends
// link cards to a chat or the timeline. One per process. Main thread.
class WechatService final : public URLHandler,
                            public AuthService,
                            public ShareService,
                            public Platform::ProviderApps::WechatDelegate {
public:
    static WechatService &shared();

    AuthType authType() const override { return AuthType::wechat; }
    // Registers the app with its app id and universal link.
    void setup() override;
    // A WechatAuthInfo; throws ZerezozuError `unknown` for an answer without a code or of
    // another request, `clientError` when WeChat could not be asked or another sign-in took over.
    QCoro::Task<ZerezozuCore::Json> login() override;
    QCoro::Task<void> logout() override;

    bool handle(const QUrl &url) override;
    bool handle(const UserActivity &userActivity) override;
    QString description() const override;

    // Opens the customer-service chat; never fails.
    QCoro::Task<void> openCustomerService();
    // Sends a card to a chat or the timeline; another activity type is logged and skipped.
    // Never throws.
    QCoro::Task<void> share(QUrl url, std::optional<QImage> image, std::optional<QString> title,
                            std::optional<QString> description, QString activityType) override;

    void onResp(const Platform::ProviderApps::WechatResponse &response) override;
    void onReq(const Platform::ProviderApps::WechatAppRequest &request) override;

    // Called with a decision URL that a WeChat message carried into the app; a URL that arrives
    // while it is unset is dropped.
    std::function<bool(const QUrl &)> openURLHandler;

    // Hands a decision link of a WeChat message to openURLHandler, when it is one of this app's
    // decision links: https (or http on this machine) with one of the app's hosts, or the app's
    // own scheme, and the path "/decisions/<id>". False otherwise and while no handler is set.
    bool openZerezozuURL(const QUrl &url);
    static bool isZerezozuLaunchURL(const QUrl &url);

private:
    WechatService();
    QCoro::Task<bool> send(Platform::ProviderApps::WechatRequest request);
    void endPendingSignIn(const ZerezozuError &error);

    SignInSettings m_settings;
    std::optional<OneShotContinuation<ZerezozuCore::Json>> m_continuation;
    std::optional<QString> m_pendingState;
};
