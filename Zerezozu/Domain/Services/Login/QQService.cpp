/*
 * Connects the app to the QQ library for link sharing and for callback URLs. The first shared()
 * call builds the service, which reads its app id and registers itself as the library's session
 * delegate. share() builds one news card, picks the chat or Qzone call by activity type and turns
 * a nonzero result into a QQError. The handle() overloads pass on only URLs that the library
 * recognizes.
 */
#include "Zerezozu/Domain/Services/Login/QQService.h"

#include "Zerezozu/Domain/Services/Login/MessengerActivityType.h"
#include "Zerezozu/Domain/Services/Login/SignInSettings.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <QBuffer>
#include <array>

using namespace Platform::ProviderApps;

QQError::QQError(Code code)
    : m_code(code)
    , m_what("QQError " + std::to_string(static_cast<int>(code))) {}

// A plain cast would accept any number, so the value is compared with the listed cases: 10000
// gives qzoneNotSupportText and 42 gives none. A case added to Code must be added to this list as
// well, or its raw value will not be recognized.
std::optional<QQError::Code> QQError::fromRawValue(int rawValue) {
    static constexpr std::array codes{Code::success,
                                      Code::qqNotInstalled,
                                      Code::qqNotSupportAPI,
                                      Code::messageTypeInvalid,
                                      Code::messageContentNull,
                                      Code::messageContentInvalid,
                                      Code::appNotRegistered,
                                      Code::appShareAsync,
                                      Code::qqNotSupportAPIWithErrorShow,
                                      Code::sendFailed,
                                      Code::qzoneNotSupportText,
                                      Code::qzoneNotSupportImage};
    for (const Code code : codes) {
        if (static_cast<int>(code) == rawValue) {
            return code;
        }
    }
    return std::nullopt;
}

QQService &QQService::shared() {
    static QQService service;
    return service;
}

QQService::QQService()
    : m_appID(SignInSettings::fromDefaults().qqAppID) {
    TencentOAuth::setIsUserAgreedAuthorization(true);
    TencentOAuth::shared().setup(m_appID, true, std::nullopt, this);
}

QCoro::Task<ZerezozuCore::Json> QQService::login() {
    co_return ZerezozuCore::Json(std::string());
}

QCoro::Task<void> QQService::logout() {
    co_return;
}

bool QQService::handle(const QUrl &url) {
    // The library is asked first, so a foreign URL returns false and stays free for other
    // handlers. Once it is recognized the answer is true, whatever the library then makes of it.
    if (!TencentOAuth::canHandleOpenURL(url)) {
        return false;
    }
    Log::info("Open url with Tencent OAuth");
    TencentOAuth::handleOpenURL(url);
    return true;
}

bool QQService::handle(const UserActivity &userActivity) {
    // The presence check must stay first, because the second condition dereferences the optional
    // URL.
    if (!userActivity.webpageURL ||
        !TencentOAuth::canHandleUniversalLink(*userActivity.webpageURL)) {
        return false;
    }
    Log::info("Handle user activity with Tencent OAuth");
    TencentOAuth::handleUniversalLink(*userActivity.webpageURL);
    return true;
}

QString QQService::description() const {
    return QStringLiteral("QQService");
}

QCoro::Task<void> QQService::share(QUrl url, std::optional<QImage> image,
                                   std::optional<QString> title, std::optional<QString> description,
                                   QString activityType) {
    Log::info("Share with QQ " + activityType + ", url: " + url.toString());
    // The app icon stands in only when no image was passed. A passed image that is itself null is
    // not replaced; it skips the encoding below and the card goes out with empty preview data.
    const QImage preview = image.value_or(QImage(QStringLiteral(":/Images/app_icon.svg")));
    QByteArray previewData;
    if (!preview.isNull()) {
        QBuffer buffer(&previewData);
        buffer.open(QIODevice::WriteOnly);
        preview.save(&buffer, "PNG");
    }
    const QQApiNewsObject news{
        .url = url,
        .title = title.value_or(qtTrId("app_name")),
        .description = description.value_or(qtTrId("share_slogan")),
        .previewImageData = previewData,
        .targetContentType = 3,
    };
    int result = 0;
    if (activityType == ActivityType::qq) {
        result = QQApiInterface::sendReq(news);
    } else if (activityType == ActivityType::qzone) {
        result = QQApiInterface::sendReqToQZone(news);
    } else {
        Log::error("Invalid share method: " + activityType);
        throw QQError(QQError::Code::sendFailed);
    }
    // Known results keep their meaning and unknown ones become sendFailed: 2 is thrown as
    // qqNotSupportAPI, while 42 has no case and is thrown as sendFailed.
    if (result != 0) {
        throw QQError(QQError::fromRawValue(result).value_or(QQError::Code::sendFailed));
    }
    co_return;
}
