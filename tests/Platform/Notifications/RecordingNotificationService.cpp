#include "tests/Platform/Notifications/RecordingNotificationService.h"

uint RecordingNotificationService::Notify(const QString &appName, uint replacesId,
                                          const QString &appIcon, const QString &summary,
                                          const QString &body, const QStringList &actions,
                                          const QVariantMap &hints, int expireTimeout) {
    Q_UNUSED(replacesId);
    Q_UNUSED(appIcon);
    Q_UNUSED(actions);
    Q_UNUSED(hints);
    Q_UNUSED(expireTimeout);
    shown.append({appName, summary, body});
    return uint(shown.size());
}
