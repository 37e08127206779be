#include "Zerezozu/Interface/UI/Share/ShareViewModel.h"

#include "Platform/Analytics/Analytics.h"
#include "Platform/Clipboard/Clipboard.h"
#include "Platform/ShareSheet/ExternalOpener.h"
#include "Zerezozu/Domain/Services/Login/QQService.h"
#include "Zerezozu/Domain/Services/Login/WechatService.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "Zerezozu/Interface/UI/Share/ShareActivityType.h"

#include <QVariantMap>
#include <array>

namespace {

using Platform::Analytics::Parameters;
using Platform::ShareSheet::ActivityItem;
using Platform::ShareSheet::ActivityItemSource;
using Platform::ShareSheet::ActivityValue;

struct Button {
    const QString &type;
    QString title;
    const char *image;
};

QVariantMap buttonMap(const Button &button) {
    return {{QStringLiteral("type"), button.type},
            {QStringLiteral("title"), button.title},
            {QStringLiteral("image"), QString::fromLatin1(button.image)}};
}

// The first value of the item's activity items for the type that `pick` takes.
template<class T>
std::optional<T> firstOf(const ShareItem &item, const QString &activityType, bool sourcesOnly) {
    for (const ActivityItem &activityItem : item.activityItems) {
        if (const auto *source = std::get_if<std::shared_ptr<ActivityItemSource>>(&activityItem)) {
            if (*source) {
                const std::optional<ActivityValue> value = (*source)->item(activityType);
                if (value && std::holds_alternative<T>(*value)) {
                    return std::get<T>(*value);
                }
            }
        } else if (!sourcesOnly && std::holds_alternative<T>(activityItem)) {
            return std::get<T>(activityItem);
        }
    }
    return std::nullopt;
}

void logFailure(const ShareViewModel::Task &task, const Parameters &parameters,
                const std::exception_ptr &error) {
    std::string description = "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        description = Log::describe(&failure);
    } catch (...) {
    }
    Log::error(QStringLiteral("Failed to share with ") + task.activityType +
                   QStringLiteral(", error: ") + QString::fromStdString(description),
               nullptr, "ShareView.cpp");
    const auto [domain, code] = shareErrorDomainAndCode(error);
    Parameters failed = parameters;
    failed.emplace_back("error_domain", domain.toStdString());
    failed.emplace_back("error_code", code.toStdString());
    Platform::Analytics::logEvent("zerezozu_share_channel_failed", std::move(failed));
}

void complete(const ShareViewModel::Task &task, ShareCompletion completion) {
    if (task.item.configuration.completion) {
        task.item.configuration.completion(completion);
    }
}

QCoro::Task<QUrl> makeShareLink(const ShareViewModel::Task &task) {
    HUD::showLoading();
    try {
        // Two statements: g++ 12 mishandles a co_await in each arm of a conditional.
        QUrl link;
        if (task.environment.createShareLink) {
            link = co_await task.environment.createShareLink(task.item.data,
                                                             task.submitsToWheelGallery);
        } else {
            link = co_await Shareable::createShareLink(task.item.data, task.submitsToWheelGallery);
        }
        HUD::hideLoading();
        co_return link;
    } catch (...) {
        HUD::hideLoading();
        throw;
    }
}

QCoro::Task<void> dispatch(const ShareViewModel::Task &task, QUrl link) {
    const QString &type = task.activityType;
    if (type == ActivityType::copyLink) {
        Platform::clipboard().setString(link.toString(QUrl::FullyEncoded));
    } else if (type == ActivityType::wechat || type == ActivityType::wechatMoments ||
               type == ActivityType::qq || type == ActivityType::qzone) {
        const bool wechat = type == ActivityType::wechat || type == ActivityType::wechatMoments;
        ShareService *service = wechat ? task.environment.wechat : task.environment.qq;
        if (service == nullptr) {
            service = wechat ? static_cast<ShareService *>(&WechatService::shared())
                             : static_cast<ShareService *>(&QQService::shared());
        }
        const QString lookup = wechat ? ActivityType::wechat : ActivityType::qq;
        //% "Let the wheel decide"
        co_await service->share(link, ShareViewModel::image(task.item, lookup),
                                ShareViewModel::title(task.item, lookup), qtTrId("share_slogan"),
                                type);
    } else if (const std::optional<QString> prefix = ShareViewModel::schemePrefix(type)) {
        const QUrl url =
            ShareViewModel::schemeURL(*prefix, ShareViewModel::shareText(task.item, link));
        const bool opened = co_await Platform::ShareSheet::externalOpener().open(url);
        if (!opened) {
            throw ZerezozuError(ZerezozuError::ErrorCode::unknown, "Unknown error");
        }
    } else if (type == ActivityType::system) {
        if (task.shareWithActivity) {
            task.shareWithActivity(ShareItem(task.item.data, task.item.source, link));
        }
    }
}

} // namespace

ShareViewModel::ShareViewModel(ShareItem item, QObject *parent)
    : ShareViewModel(std::move(item), Environment{}, parent) {}

ShareViewModel::ShareViewModel(ShareItem item, Environment environment, QObject *parent)
    : QObject(parent)
    , m_item(std::move(item))
    , m_environment(std::move(environment)) {}

void ShareViewModel::setSubmitsToWheelGallery(bool submits) {
    if (submits != m_submitsToWheelGallery) {
        m_submitsToWheelGallery = submits;
        emit submitsToWheelGalleryChanged();
    }
}

QVariantList ShareViewModel::channels() const {
    const std::array<Button, 7> buttons{{
        //% "WeChat"
        {ActivityType::wechat, qtTrId("social_wechat"), "social_wechat"},
        //% "Moments"
        {ActivityType::wechatMoments, qtTrId("social_wechat_moments"), "social_moments"},
        //% "QQ"
        {ActivityType::qq, qtTrId("QQ"), "social_qq"},
        //% "Qzone"
        {ActivityType::qzone, qtTrId("Qzone"), "social_qzone"},
        //% "Messages"
        {ActivityType::messages, qtTrId("Messages"), "social_messages"},
        //% "WhatsApp"
        {ActivityType::whatsApp, qtTrId("WhatsApp"), "social_whatsapp"},
        //% "Telegram"
        {ActivityType::telegram, qtTrId("Telegram"), "social_telegram"},
    }};
    QVariantList list;
    for (const Button &button : buttons) {
        if (m_item.configuration.activities.contains(button.type)) {
            list.append(buttonMap(button));
        }
    }
    return list;
}

QVariantList ShareViewModel::tools() const {
    return {
        buttonMap({ActivityType::copyLink, qtTrId("zerezozu_share_link"), "share_copy_link"}),
        buttonMap({ActivityType::copyAsPlainText, qtTrId("zerezozu_share_plaintext_activity"),
                   "share_copy_as_text"}),
        //% "More"
        buttonMap({ActivityType::system, qtTrId("common_more"), "common_options"}),
    };
}

void ShareViewModel::didTap(const QString &activityType) {
    Task task{m_item, activityType, m_submitsToWheelGallery, shareWithActivity, m_environment};
    emit dismissRequested();
    perform(std::move(task));
}

QCoro::Task<void> ShareViewModel::perform(Task task) {
    const std::string source = rawValue(task.item.source).toStdString();
    const Parameters parameters{{"source", source},
                                {"channel", channelName(task.activityType).toStdString()}};
    const Parameters gallery{{"source", source}};
    const bool submits = task.submitsToWheelGallery;
    Platform::Analytics::logEvent("zerezozu_share_channel_started", parameters);
    if (submits) {
        Platform::Analytics::logEvent("wheel_gallery_submission_started", gallery);
    }

    std::optional<QUrl> link;
    if (task.activityType != ActivityType::copyAsPlainText || submits) {
        std::exception_ptr failure;
        try {
            link = co_await makeShareLink(task);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            logFailure(task, parameters, failure);
            complete(task, ShareActivityCompletion{task.activityType, false, failure});
            if (submits) {
                const auto [domain, code] = shareErrorDomainAndCode(failure);
                Parameters failed = gallery;
                failed.emplace_back("error_domain", domain.toStdString());
                failed.emplace_back("error_code", code.toStdString());
                Platform::Analytics::logEvent("wheel_gallery_submission_failed", std::move(failed));
            }
            co_return;
        }
        if (submits) {
            Platform::Analytics::logEvent("wheel_gallery_submission_success", gallery);
            complete(task, WheelGallerySubmitted{});
        }
    }

    std::exception_ptr failure;
    try {
        if (task.activityType == ActivityType::copyAsPlainText) {
            Platform::clipboard().setString(plainText(task.item).value_or(QString()));
        } else if (!link) {
            throw ZerezozuError(ZerezozuError::ErrorCode::unknown, "Unknown error");
        } else {
            co_await dispatch(task, *link);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logFailure(task, parameters, failure);
        complete(task, ShareActivityCompletion{task.activityType, false, failure});
        co_return;
    }
    if (task.activityType == ActivityType::system) {
        // The system sheet reports its own ending.
        co_return;
    }
    Platform::Analytics::logEvent("zerezozu_share_channel_success", parameters);
    complete(task, ShareActivityCompletion{task.activityType, true, nullptr});
}

QString ShareViewModel::channelName(const QString &activityType) {
    const std::array<std::pair<const QString &, const char *>, 7> names{{
        {ActivityType::copyLink, "copy_link"},
        {ActivityType::copyAsPlainText, "copy_text"},
        {ActivityType::wechat, "wechat"},
        {ActivityType::wechatMoments, "moments"},
        {ActivityType::qq, "qq"},
        {ActivityType::qzone, "qzone"},
        {ActivityType::messages, "messages"},
    }};
    for (const auto &[type, name] : names) {
        if (type == activityType) {
            return QString::fromLatin1(name);
        }
    }
    return QStringLiteral("system");
}

std::optional<QString> ShareViewModel::schemePrefix(const QString &activityType) {
    if (activityType == ActivityType::messages) {
        return QStringLiteral("sms:&body=");
    }
    if (activityType == ActivityType::telegram) {
        return QStringLiteral("tg://msg?text=");
    }
    if (activityType == ActivityType::whatsApp) {
        return QStringLiteral("whatsapp://send?text=");
    }
    return std::nullopt;
}

QUrl ShareViewModel::schemeURL(const QString &prefix, const QString &content) {
    // The text is one query value: besides what a query allows anyway, the characters that
    // would end the value or start another ("&", "=", "+", "#") are encoded, so that a name
    // like "Tom & Jerry" reaches the messenger whole.
    const QByteArray encoded = QUrl::toPercentEncoding(content, "!$'()*,/:;?@");
    const QUrl url = QUrl::fromEncoded(prefix.toUtf8() + encoded, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        throw ZerezozuError(ZerezozuError::ErrorCode::invalidURL, "Invalid URL");
    }
    return url;
}

std::optional<QString> ShareViewModel::title(const ShareItem &item, const QString &activityType) {
    return firstOf<QString>(item, activityType, false);
}

std::optional<QImage> ShareViewModel::image(const ShareItem &item, const QString &activityType) {
    return firstOf<QImage>(item, activityType, false);
}

std::optional<QString> ShareViewModel::plainText(const ShareItem &item) {
    return firstOf<QString>(item, ActivityType::copyAsPlainText, true);
}

QString ShareViewModel::shareText(const ShareItem &item, const QUrl &link) {
    const std::optional<QString> name = title(item, ActivityType::messages);
    const QString linkText = link.toString(QUrl::FullyEncoded);
    return name && !name->isEmpty() ? *name + u'\n' + linkText : linkText;
}
