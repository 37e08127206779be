#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

// A user activity that the system hands the app to continue: how it was started on the command
// line (--activity-url, --activity-id) or passed on by another start of the program.
struct UserActivity {
    // The one kind of activity the window passes to the handlers: browsing a web page.
    static inline const QString browsingWebType = QStringLiteral("NSUserActivityTypeBrowsingWeb");

    QString activityType = browsingWebType;
    std::optional<QUrl> webpageURL;
    QVariantMap userInfo;
};
