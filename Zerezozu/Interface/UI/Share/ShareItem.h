#pragma once

#include "Platform/ShareSheet/Activity.h"
#include "Platform/ShareSheet/ActivityItem.h"
#include "Zerezozu/Interface/UI/Share/ShareSource.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

// The app's own share panel, or the system share sheet.
enum class SharePresentationMode { custom, system };

// A share that ended through an activity (none when no channel was chosen).
struct ShareActivityCompletion {
    std::optional<QString> activityType;
    bool completed = false;
    std::exception_ptr error{};
};
// The decision went to the public gallery for review.
struct WheelGallerySubmitted {};
using ShareCompletion = std::variant<ShareActivityCompletion, WheelGallerySubmitted>;

struct ShareConfiguration {
    // The share sheet signs the user in first.
    bool requiresLogin = false;
    SharePresentationMode presentationMode = SharePresentationMode::system;
    // The channel buttons the panel may show.
    QStringList activities;
    // Handed to the system sheet.
    QStringList excludedSystemActivityTypes;
    std::vector<std::shared_ptr<Platform::ShareSheet::Activity>> customActivities;
    // Called once a share ends.
    std::function<void(const ShareCompletion &)> completion;

    // The messenger channels of the region the process started in: Messages, WhatsApp,
    // Telegram, or WeChat, Moments, QQ, QZone. Decided on first use, never again.
    static const QStringList &defaultActivities();
};

// What can be shared: a decision, or a plain URL (a web page, a file of the app's).
using ShareData = std::variant<ZerezozuCore::Zerezozu, QUrl>;

namespace Shareable {

// A decision needs a sign-in and the panel; a URL goes straight to the system sheet.
ShareConfiguration shareConfiguration(const ShareData &data);
// A decision: its name, the content source over its copy (with the link) and its image
// source. A URL: itself.
std::vector<Platform::ShareSheet::ActivityItem> activityItems(const ShareData &data,
                                                              const std::optional<QUrl> &shareLink);
// The URL channels send: for a decision a new link from the backend (submitting it to the
// gallery when asked; ZerezozuError `unknown` for a link that is not a web address, see
// WebAddress::isAllowed), a URL itself.
QCoro::Task<QUrl> createShareLink(ShareData data, bool submitsToWheelGallery);

} // namespace Shareable

// One share request, made when the user asks to share and never changed afterwards. Two items
// are the same share exactly when their ids are equal.
struct ShareItem {
    ShareItem(ShareData shared, ShareSource from, std::optional<QUrl> shareLink = std::nullopt);

    QUuid id;
    ShareData data;
    ShareSource source;
    ShareConfiguration configuration;
    std::vector<Platform::ShareSheet::ActivityItem> activityItems;

    friend bool operator==(const ShareItem &a, const ShareItem &b) { return a.id == b.id; }
};

// The domain and the numeric code of a share's error, as analytics records them.
std::pair<QString, QString> shareErrorDomainAndCode(const std::exception_ptr &error);
