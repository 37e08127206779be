#pragma once

#include "Zerezozu/Domain/Services/UserActivity.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// What one start of the program was asked to open: URLs and files, a user activity, a quick
// action. A second start hands it to the running program as lines of JSON, one per item.
struct LaunchRequest {
    QList<QUrl> urls;
    std::optional<UserActivity> userActivity;
    std::optional<QString> shortcut;

    bool isEmpty() const { return urls.isEmpty() && !userActivity && !shortcut; }

    QList<QByteArray> toMessages() const;
    // Adds what one message names; false for a message that is not one of ours (ignored). Only
    // strings are taken, and URLs must be valid with a scheme.
    bool addMessage(const QByteArray &message);
};
