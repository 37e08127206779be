#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// The QQ client library as this app uses it: the shared sign-in object set up with the app id,
// the handling of QQ's callback URLs ("tencent<app id>://…") and universal links
// (".../qq_conn/<app id>/…"), and sending a news card to QQ or QZone, which shows the card in the
// QQ app (the stand-in of ProviderApp.h) and answers at once with a send result.
namespace Platform::ProviderApps {

class TencentSessionDelegate {
public:
    virtual ~TencentSessionDelegate() = default;
    virtual void tencentDidLogin() = 0;
    virtual void tencentDidNotLogin(bool cancelled) = 0;
    virtual void tencentDidNotNetWork() = 0;
};

class TencentOAuth {
public:
    static void setIsUserAgreedAuthorization(bool agreed);
    static bool isUserAgreedAuthorization();

    static TencentOAuth &shared();
    void setup(const QString &appID, bool enableUniversalLink,
               const std::optional<QString> &universalLink, TencentSessionDelegate *delegate);
    QString appID() const { return m_appID; }

    static bool canHandleOpenURL(const QUrl &url);
    static bool handleOpenURL(const QUrl &url);
    static bool canHandleUniversalLink(const QUrl &url);
    static bool handleUniversalLink(const QUrl &url);

private:
    QString m_appID{};
    bool m_universalLinks = false;
    TencentSessionDelegate *m_delegate = nullptr;
};

// A news card: link, title, description, preview image and the target content type (3 news).
struct QQApiNewsObject {
    QUrl url{};
    QString title{};
    QString description{};
    QByteArray previewImageData{};
    int targetContentType = 3;
};

// Sends a card; the result number is the library's (0 sent, 1 QQ not installed, 4 no content, 6
// app not registered…).
class QQApiInterface {
public:
    static int sendReq(const QQApiNewsObject &news);
    static int sendReqToQZone(const QQApiNewsObject &news);
};

} // namespace Platform::ProviderApps
