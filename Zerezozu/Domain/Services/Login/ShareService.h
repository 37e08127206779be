#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <QUrl>
#include <optional>

// A messenger that takes a link card. `activityType` names the target: one of the messenger
// activity types (MessengerActivityType.h), ActivityType::wechat or ActivityType::qzone, say.
// Main thread.
class ShareService {
public:
    virtual ~ShareService() = default;
    virtual QCoro::Task<void> share(QUrl url, std::optional<QImage> image,
                                    std::optional<QString> title,
                                    std::optional<QString> description, QString activityType) = 0;
};
