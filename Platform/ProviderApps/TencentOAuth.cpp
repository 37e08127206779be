/*
 * Hands a news card to the share window and recognises the URLs that come back. The app id stored
 * by setup ties the two together: send builds the callback scheme from it, and the URL checks
 * compare against it. A send result of 0 says only that the card was handed over; the person's
 * choice follows later as a URL queued by openInApp, which handleOpenURL acknowledges without
 * reading.
 */
#include "Platform/ProviderApps/TencentOAuth.h"

#include "Platform/ProviderApps/ProviderApp.h"

#include <QImage>
#include <atomic>

namespace Platform::ProviderApps {

namespace {

// Atomic, so that it can be set and read from different threads without a lock.
std::atomic<bool> userAgreedAuthorization = false;

int send(const QQApiNewsObject &news, const QString &target) {
    const TencentOAuth &oauth = TencentOAuth::shared();
    // The checks run in a fixed order and the first failure decides: with no app id the answer is
    // 6 even if the link is empty too and no presenter is installed.
    if (oauth.appID().isEmpty()) {
        return 6;
    }
    if (!news.url.isValid() || news.url.isEmpty()) {
        return 4;
    }
    const std::shared_ptr<ConsentPresenter> presenter = ConsentPresenter::installed();
    if (!presenter) {
        return 1;
    }
    // Captured by value, so an answer comes back under the id the card was sent with, even if
    // setup runs again meanwhile.
    const QString scheme = QStringLiteral("tencent") + oauth.appID();
    presenter->presentShareCard(
        {.provider = Provider::qq,
         .target = target,
         .title = news.title,
         .description = news.description,
         .thumbnail = QImage::fromData(news.previewImageData),
         .url = news.url},
        [scheme](ShareCardChoice choice) {
            if (choice == ShareCardChoice::noAnswer) {
                return;
            }
            QUrl url;
            url.setScheme(scheme);
            url.setHost(QStringLiteral("response_from_qq"));
            url.setQuery(
                QStringLiteral("source=qq&error=%1").arg(choice == ShareCardChoice::send ? 0 : -4));
            openInApp(url);
        });
    return 0;
}

} // namespace

void TencentOAuth::setIsUserAgreedAuthorization(bool agreed) {
    userAgreedAuthorization = agreed;
}

bool TencentOAuth::isUserAgreedAuthorization() {
    return userAgreedAuthorization;
}

TencentOAuth &TencentOAuth::shared() {
    static TencentOAuth oauth;
    return oauth;
}

void TencentOAuth::setup(const QString &appID, bool enableUniversalLink,
                         const std::optional<QString> &, TencentSessionDelegate *delegate) {
    // Until a non-empty id is stored here, send answers 6 and both URL checks refuse every URL.
    m_appID = appID;
    m_universalLinks = enableUniversalLink;
    m_delegate = delegate;
}

bool TencentOAuth::canHandleOpenURL(const QUrl &url) {
    const QString appID = shared().appID();
    // Without the check for an empty id, the bare scheme "tencent" would match. Case is ignored
    // because QUrl keeps schemes in lower case while the id may hold capitals.
    return !appID.isEmpty() &&
           url.scheme().compare(QStringLiteral("tencent") + appID, Qt::CaseInsensitive) == 0;
}

bool TencentOAuth::handleOpenURL(const QUrl &url) {
    // The answers of shared cards carry nothing this app reads.
    return canHandleOpenURL(url);
}

bool TencentOAuth::canHandleUniversalLink(const QUrl &url) {
    const TencentOAuth &oauth = shared();
    // The slash after the id makes the match exact: for id 123, "/qq_conn/123/x" fits and
    // "/qq_conn/1234/x" does not.
    return oauth.m_universalLinks && !oauth.m_appID.isEmpty() &&
           url.scheme() == QLatin1String("https") &&
           url.path().contains(QStringLiteral("/qq_conn/") + oauth.m_appID + QLatin1Char('/'));
}

bool TencentOAuth::handleUniversalLink(const QUrl &url) {
    return canHandleUniversalLink(url);
}

int QQApiInterface::sendReq(const QQApiNewsObject &news) {
    return send(news, QStringLiteral("qq"));
}

int QQApiInterface::sendReqToQZone(const QQApiNewsObject &news) {
    return send(news, QStringLiteral("qzone"));
}

} // namespace Platform::ProviderApps
