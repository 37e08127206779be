#include "Zerezozu/Interface/UI/Settings/SyncViewModel.h"

#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/UIApplication+Utils.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"

#include <QCoreApplication>

using StatusKind = SyncManager::SyncStatus::Kind;

SyncViewModel::SyncViewModel(QObject *parent)
    : PreferenceOptionModel(parent) {
    m_footerTimer.setInterval(1000);
    connect(&m_footerTimer, &QTimer::timeout, this, &SyncViewModel::footerChanged);
    connect(this, &SyncViewModel::statusChanged, this, &SyncViewModel::footerChanged);

    endProcess = [](int status) { QCoreApplication::exit(status); };
    showRestartAlert = [this] {
        PresentedScreen *const top = UIApplication::topViewController();
        if (top == nullptr) {
            return;
        }
        //% "Restart the app for the change to take effect"
        auto alert = std::make_unique<AlertController>(qtTrId("sync_restart_app"), QString());
        const QPointer<SyncViewModel> model = this;
        //% "Restart Now"
        alert->addAction({qtTrId("sync_restart_now"), AlertAction::Style::Default, [model] {
                              if (model) {
                                  model->restartNow();
                              }
                          }});
        //% "Later"
        alert->addAction({qtTrId("common_later"), AlertAction::Style::Cancel, {}});
        top->present(std::move(alert), true);
    };

    if (AppContainer *container = AppContainer::shared()) {
        setPreferenceStore(container->preferenceStore());
        m_store = container->zerezozuStore();
        setSyncManager(&container->syncManager());
    }
}

void SyncViewModel::setSyncManager(SyncManager *syncManager) {
    disconnect(m_statusConnection);
    m_syncManager = syncManager;
    if (syncManager != nullptr) {
        m_statusConnection = connect(syncManager, &SyncManager::syncStatusChanged, this,
                                     &SyncViewModel::followStatus);
    }
    followStatus();
}

void SyncViewModel::followStatus() {
    // Only a success's footer changes with time.
    if (status().kind() == StatusKind::success) {
        m_footerTimer.start();
    } else {
        m_footerTimer.stop();
    }
    emit statusChanged();
}

const SyncManager::SyncStatus &SyncViewModel::status() const {
    static const SyncManager::SyncStatus idle = SyncManager::SyncStatus::idle();
    return m_syncManager ? m_syncManager->syncStatus() : idle;
}

bool SyncViewModel::isSyncEnabled() const {
    return preferenceStore() && preferenceStore()->preference().iCloudSyncEnabled();
}

void SyncViewModel::setSyncEnabled(bool enabled) {
    Log::info(QStringLiteral("iCloud Sync Enabled: ") +
                  (enabled ? QStringLiteral("true") : QStringLiteral("false")),
              logTag);
    store([enabled](Preference &preference) { preference.setICloudSyncEnabled(enabled); });
    if (!enabled && m_syncManager) {
        m_syncManager->resetSyncState();
    }
    if (showRestartAlert) {
        showRestartAlert();
    }
}

QString SyncViewModel::statusKind() const {
    switch (status().kind()) {
    case StatusKind::idle:
        return QStringLiteral("idle");
    case StatusKind::syncing:
        return QStringLiteral("syncing");
    case StatusKind::success:
        return QStringLiteral("success");
    case StatusKind::failed:
        return QStringLiteral("failed");
    }
    return QStringLiteral("idle");
}

QString SyncViewModel::statusSubtitle() const {
    switch (status().kind()) {
    case StatusKind::idle:
        //% "Not synced yet"
        return qtTrId("sync_status_idle");
    case StatusKind::syncing:
        //% "Syncing…"
        return qtTrId("sync_status_syncing");
    case StatusKind::success:
        //% "Synced"
        return qtTrId("sync_status_success");
    case StatusKind::failed:
        //% "Failed"
        return qtTrId("sync_status_failed");
    }
    return {};
}

QString SyncViewModel::footerText() const {
    return description(status(), now ? now() : ZerezozuCore::Date::now());
}

bool SyncViewModel::isSyncing() const {
    return status().kind() == StatusKind::syncing;
}

QString SyncViewModel::relativeTime(ZerezozuCore::Date date, ZerezozuCore::Date now) {
    const double seconds = now.timeIntervalSince(date);
    // A success ahead of this device's clock reads as just now too.
    if (seconds < 60) {
        //% "Just now"
        return qtTrId("common_just_now").toLower();
    }
    const auto whole = [seconds](double unit) { return QString::number(qint64(seconds / unit)); };
    if (seconds < 3600) {
        //% "%1 min. ago"
        return qtTrId("common_minutes_ago").arg(whole(60));
    }
    if (seconds < 86400) {
        //% "%1 hr. ago"
        return qtTrId("common_hours_ago").arg(whole(3600));
    }
    //% "%1 d. ago"
    return qtTrId("common_days_ago").arg(whole(86400));
}

QString SyncViewModel::description(const SyncManager::SyncStatus &status, ZerezozuCore::Date now) {
    switch (status.kind()) {
    case StatusKind::idle:
        return qtTrId("sync_status_idle");
    case StatusKind::syncing:
        return qtTrId("sync_status_syncing");
    case StatusKind::success:
        return qtTrId("sync_status_last_synced_at")
            .arg(relativeTime(status.date().value_or(now), now));
    case StatusKind::failed: {
        QString message;
        try {
            if (status.error()) {
                std::rethrow_exception(status.error());
            }
        } catch (const std::exception &error) {
            message = UIHelper::errorMessage(error);
        } catch (...) {
            message = QStringLiteral("unknown error");
        }
        return qtTrId("sync_status_failed_with_error").arg(message);
    }
    }
    return {};
}

void SyncViewModel::syncNow() {
    if (m_syncManager) {
        m_syncManager->sync();
    }
}

void SyncViewModel::restartNow() {
    // The user's last change must not be lost with the process.
    if (m_store) {
        m_store->waitForPendingWrites();
    }
    if (endProcess) {
        endProcess(0);
    }
}
