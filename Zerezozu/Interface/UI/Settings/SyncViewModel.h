#pragma once

#include "Zerezozu/Domain/Store/SyncManager.h"
#include "Zerezozu/Interface/UI/Common/PreferenceOptionModel.h"
#include "ZerezozuCore/Date.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

class ZerezozuStore;

// The cloud sync screen: the sync switch, which only stores the preference (the sync manager
// reads it at launch) and offers to end the app so that the next start follows it; while sync
// is on, the sync manager's status with the time of the last success, and a button that syncs
// now. Main thread only.
class SyncViewModel : public PreferenceOptionModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isSyncEnabled READ isSyncEnabled WRITE setSyncEnabled NOTIFY changed)
    // "idle", "syncing", "success" or "failed".
    Q_PROPERTY(QString statusKind READ statusKind NOTIFY statusChanged)
    Q_PROPERTY(QString statusSubtitle READ statusSubtitle NOTIFY statusChanged)
    // The status described, for the status section's footer; a success's time is written
    // afresh every second.
    Q_PROPERTY(QString footerText READ footerText NOTIFY footerChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY statusChanged)

public:
    static constexpr std::string_view logTag = "SyncView";

    explicit SyncViewModel(QObject *parent = nullptr);

    // By default the app container's. Each outlives the model.
    void setSyncManager(SyncManager *syncManager);
    void setZerezozuStore(ZerezozuStore *store) { m_store = store; }

    bool isSyncEnabled() const;
    // Stores the switch, resets the sync state when it goes off, and asks whether to restart.
    void setSyncEnabled(bool enabled);

    QString statusKind() const;
    QString statusSubtitle() const;
    QString footerText() const;
    bool isSyncing() const;

    // The footer text of `status` at `now`.
    static QString description(const SyncManager::SyncStatus &status, ZerezozuCore::Date now);
    // "just now" under a minute (and for a time ahead of `now`), else the time since in the
    // largest whole unit: minutes, hours or days.
    static QString relativeTime(ZerezozuCore::Date date, ZerezozuCore::Date now);

    Q_INVOKABLE void syncNow();
    // Ends the app with status 0 once the last change of the user data is on disk.
    Q_INVOKABLE void restartNow();

    // The restart question; by default an alert whose "restart now" calls restartNow().
    std::function<void()> showRestartAlert;
    // Ends the process; by default the application's event loop with that status, after which
    // the program finishes.
    std::function<void(int status)> endProcess;
    std::function<ZerezozuCore::Date()> now = &ZerezozuCore::Date::now;

signals:
    void statusChanged();
    void footerChanged();

private:
    void followStatus();
    const SyncManager::SyncStatus &status() const;

    QPointer<SyncManager> m_syncManager;
    QPointer<ZerezozuStore> m_store;
    QMetaObject::Connection m_statusConnection;
    QTimer m_footerTimer;
};
