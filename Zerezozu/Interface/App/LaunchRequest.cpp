/*
 * Converts a LaunchRequest to JSON messages and back. toMessages() writes one object per item,
 * keyed "url", "activity" or "shortcut", and addMessage() tells the items apart by that key, so
 * both sides must change together. Reading is strict, and a refused message leaves the request as
 * it was.
 */
#include "Zerezozu/Interface/App/LaunchRequest.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Compact output escapes line breaks inside strings, so each message stays on one line.
QByteArray line(const QJsonObject &object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<QUrl> validURL(const QJsonValue &value) {
    if (!value.isString()) {
        return std::nullopt;
    }
    const QUrl url(value.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

} // namespace

// An empty request gives an empty list. URLs come first, in their order.
QList<QByteArray> LaunchRequest::toMessages() const {
    QList<QByteArray> messages;
    for (const QUrl &url : urls) {
        messages.append(line({{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}}));
    }
    if (userActivity) {
        QJsonObject activity{{QStringLiteral("activityType"), userActivity->activityType}};
        if (userActivity->webpageURL) {
            activity.insert(QStringLiteral("webpageURL"),
                            userActivity->webpageURL->toString(QUrl::FullyEncoded));
        }
        const QVariant id = userActivity->userInfo.value(QStringLiteral("zerezozuID"));
        // Of the activity's userInfo, only this id is passed on, and only as a string.
        if (id.metaType() == QMetaType::fromType<QString>()) {
            activity.insert(QStringLiteral("zerezozuID"), id.toString());
        }
        messages.append(line({{QStringLiteral("activity"), activity}}));
    }
    if (shortcut) {
        messages.append(line({{QStringLiteral("shortcut"), *shortcut}}));
    }
    return messages;
}

bool LaunchRequest::addMessage(const QByteArray &message) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(message, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return false;
    }
    const QJsonObject object = document.object();
    // The first matching key decides: a message with "url" is accepted or refused on that alone,
    // whatever else it holds.
    if (object.contains(QStringLiteral("url"))) {
        const std::optional<QUrl> url = validURL(object.value(QStringLiteral("url")));
        if (!url) {
            return false;
        }
        urls.append(*url);
        return true;
    }
    if (object.value(QStringLiteral("activity")).isObject()) {
        const QJsonObject fields = object.value(QStringLiteral("activity")).toObject();
        // Filled apart from the member, so a bad field further down cannot leave half an activity
        // behind.
        UserActivity activity;
        if (!fields.value(QStringLiteral("activityType")).isString()) {
            return false;
        }
        activity.activityType = fields.value(QStringLiteral("activityType")).toString();
        if (fields.contains(QStringLiteral("webpageURL"))) {
            activity.webpageURL = validURL(fields.value(QStringLiteral("webpageURL")));
            if (!activity.webpageURL) {
                return false;
            }
        }
        if (fields.value(QStringLiteral("zerezozuID")).isString()) {
            activity.userInfo.insert(QStringLiteral("zerezozuID"),
                                     fields.value(QStringLiteral("zerezozuID")).toString());
        }
        // A later activity or shortcut replaces the earlier one, whereas URLs add up.
        userActivity = activity;
        return true;
    }
    if (object.value(QStringLiteral("shortcut")).isString()) {
        shortcut = object.value(QStringLiteral("shortcut")).toString();
        return true;
    }
    return false;
}
