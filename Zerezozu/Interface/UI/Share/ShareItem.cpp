#include "Zerezozu/Interface/UI/Share/ShareItem.h"

#include "Platform/ShareSheet/ActivityError.h"
#include "Platform/ShareSheet/ActivityType.h"
#include "Platform/UrlOpener/WebAddress.h"
#include "Zerezozu/Domain/Services/NetworkError.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Services/ZerezozuService.h"
#include "Zerezozu/Interface/UI/Share/ShareActivities.h"
#include "Zerezozu/Interface/UI/Share/ShareActivityType.h"
#include "Zerezozu/Interface/UI/Share/ShareCompletionHandlers.h"
#include "Zerezozu/Interface/UI/Share/ZerezozuItemSources.h"
#include "ZerezozuCore/JsonCoding.h"

namespace {

QStringList excludedSystemActivityTypes() {
    namespace System = Platform::ShareSheet::SystemActivityType;
    return {System::saveToCameraRoll, System::print, System::assignToContact};
}

} // namespace

const QStringList &ShareConfiguration::defaultActivities() {
    static const QStringList activities = [] {
        if (RegionResolver::shared().region() == Region::cn) {
            return QStringList{ActivityType::wechat, ActivityType::wechatMoments, ActivityType::qq,
                               ActivityType::qzone};
        }
        return QStringList{ActivityType::messages, ActivityType::whatsApp, ActivityType::telegram};
    }();
    return activities;
}

namespace Shareable {

ShareConfiguration shareConfiguration(const ShareData &data) {
    if (std::holds_alternative<ZerezozuCore::Zerezozu>(data)) {
        return {
            .requiresLogin = true,
            .presentationMode = SharePresentationMode::custom,
            .activities = ShareConfiguration::defaultActivities(),
            .excludedSystemActivityTypes = excludedSystemActivityTypes(),
            .customActivities = {std::make_shared<CopyLinkActivity>(),
                                 std::make_shared<PlainTextActivity>()},
            .completion = &ShareCompletionHandlers::zerezozu,
        };
    }
    return {
        .requiresLogin = false,
        .presentationMode = SharePresentationMode::system,
        .activities = ShareConfiguration::defaultActivities(),
        .excludedSystemActivityTypes = excludedSystemActivityTypes(),
        .customActivities = {},
        .completion = &ShareCompletionHandlers::url,
    };
}

std::vector<Platform::ShareSheet::ActivityItem>
activityItems(const ShareData &data, const std::optional<QUrl> &shareLink) {
    if (const auto *zerezozu = std::get_if<ZerezozuCore::Zerezozu>(&data)) {
        return {
            QString::fromStdString(zerezozu->name()),
            std::make_shared<ZerezozuContentItemSource>(zerezozu->copy(), shareLink),
            std::make_shared<ZerezozuImageItemSource>(*zerezozu),
        };
    }
    return {std::get<QUrl>(data)};
}

QCoro::Task<QUrl> createShareLink(ShareData data, bool submitsToWheelGallery) {
    if (const auto *url = std::get_if<QUrl>(&data)) {
        co_return *url;
    }
    const ZerezozuDetail detail = co_await ZerezozuService::shared().createSharedZerezozu(
        std::get<ZerezozuCore::Zerezozu>(data),
        submitsToWheelGallery ? ZerezozuShareType::publication : ZerezozuShareType::link);
    // The link goes to the desktop and into messages: only a web address is one.
    const QUrl link(QString::fromStdString(detail.shareLink), QUrl::StrictMode);
    if (!WebAddress::isAllowed(link)) {
        throw ZerezozuError(ZerezozuError::ErrorCode::unknown, "Unknown error");
    }
    co_return link;
}

} // namespace Shareable

ShareItem::ShareItem(ShareData shared, ShareSource from, std::optional<QUrl> shareLink)
    : id(QUuid::createUuid())
    , data(std::move(shared))
    , source(from)
    , configuration(Shareable::shareConfiguration(data))
    , activityItems(Shareable::activityItems(data, shareLink)) {}

std::pair<QString, QString> shareErrorDomainAndCode(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const ZerezozuError &failure) {
        return {QStringLiteral("Zerezozu.ZerezozuError"),
                QString::number(static_cast<int>(failure.code()))};
    } catch (const Platform::ShareSheet::ActivityError &failure) {
        return {QString::fromLatin1(Platform::ShareSheet::ActivityError::domain),
                QString::number(static_cast<int>(failure.code()))};
    } catch (const NetworkError &failure) {
        return {QStringLiteral("NSURLErrorDomain"),
                QString::number(static_cast<int>(failure.kind()))};
    } catch (const ZerezozuCore::DecodingError &failure) {
        return {QStringLiteral("DecodingError"), QString::number(static_cast<int>(failure.kind()))};
    } catch (...) {
        return {QStringLiteral("Unknown"), QStringLiteral("0")};
    }
}
