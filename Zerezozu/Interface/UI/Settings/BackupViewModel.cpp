#include "Zerezozu/Interface/UI/Settings/BackupViewModel.h"

#include "Platform/Analytics/Analytics.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"

#include <QVariantMap>
#include <unistd.h>

BackupViewModel::AccessError::AccessError()
    //% "The file couldn’t be opened because you don’t have permission to view it."
    : std::runtime_error(qtTrId("error_file_read_no_permission").toStdString()) {}

BackupViewModel::BackupViewModel(QObject *parent)
    : PreferenceOptionModel(parent)
    , openAppURL([](const QUrl &url) {
        if (AppContainer *container = AppContainer::shared()) {
            container->urlHandler()->handle(url);
        }
    })
    , showErrorAlert([](const std::exception &error) { UIHelper::showErrorAlert(error); }) {
    if (AppContainer *container = AppContainer::shared()) {
        setPreferenceStore(container->preferenceStore());
        m_store = container->zerezozuStore();
        setBackupManager(container->backupManager());
    }
}

void BackupViewModel::setBackupManager(BackupManager *backupManager) {
    disconnect(m_backupsConnection);
    m_backupManager = backupManager;
    if (backupManager != nullptr) {
        m_backupsConnection = connect(backupManager, &BackupManager::backupsChanged, this,
                                      &BackupViewModel::rowsChanged);
    }
    emit rowsChanged();
}

bool BackupViewModel::autoBackupEnabled() const {
    return preferenceStore() && preferenceStore()->preference().autoBackupEnabled();
}

void BackupViewModel::setAutoBackupEnabled(bool enabled) {
    Log::info(QStringLiteral("Auto Backup Enabled: ") +
                  (enabled ? QStringLiteral("true") : QStringLiteral("false")),
              logTag);
    store([enabled](Preference &preference) { preference.setAutoBackupEnabled(enabled); });
}

QVariantList BackupViewModel::rows() const {
    QVariantList rows;
    if (!m_backupManager) {
        return rows;
    }
    for (const BackupManager::BackupItem &backup : m_backupManager->backups()) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(backup.id)},
            {QStringLiteral("dateText"), UIHelper::dateTimeText(backup.createdAt)},
            {QStringLiteral("isAutomatic"),
             backup.reason == BackupManager::BackupReason::automatic},
        });
    }
    return rows;
}

std::optional<BackupManager::BackupItem> BackupViewModel::item(const QString &id) const {
    if (!m_backupManager) {
        return std::nullopt;
    }
    for (const BackupManager::BackupItem &backup : m_backupManager->backups()) {
        if (QString::fromStdString(backup.id) == id) {
            return backup;
        }
    }
    return std::nullopt;
}

void BackupViewModel::appeared() {
    if (m_backupManager) {
        m_backupManager->refreshBackups();
    }
}

void BackupViewModel::refresh() {
    refreshWithIndicator();
}

QCoro::Task<void> BackupViewModel::refreshWithIndicator() {
    HUD::showLoading();
    Log::info("Refreshing backups", logTag);
    Platform::Analytics::logEvent("backup_refresh");
    if (const QPointer<BackupManager> manager = m_backupManager) {
        co_await manager->refreshBackups();
    }
    HUD::hideLoading();
}

void BackupViewModel::createBackup() {
    makeBackup();
}

QCoro::Task<void> BackupViewModel::makeBackup() {
    // The task outlives the screen: it holds what it needs, weakly.
    const QPointer<BackupManager> manager = m_backupManager;
    const QPointer<ZerezozuStore> store = m_store;
    const std::function<void(const std::exception &)> showError = showErrorAlert;
    HUD::showLoading();
    try {
        if (!manager) {
            throw BackupManager::Failure(BackupManager::BackupError::icloudUnavailable);
        }
        co_await manager->createBackup(store.data(), BackupManager::BackupReason::manual);
    } catch (const std::exception &error) {
        Log::error("Failed to create backup", &error, logTag);
        if (showError) {
            showError(error);
        }
    }
    HUD::hideLoading();
}

void BackupViewModel::beginImport() {
    Log::info("Import User Data", logTag);
    emit importerRequested();
}

void BackupViewModel::importBackup(const QUrl &url) {
    importFile(url);
}

QCoro::Task<void> BackupViewModel::importFile(QUrl url) {
    const QPointer<BackupManager> manager = m_backupManager;
    const std::function<void(const QUrl &)> open = openAppURL;
    const std::function<void(const std::exception &)> showError = showErrorAlert;
    try {
        // The desktop's form of the platform's access grant: the picked file must be readable.
        const std::string path = url.toLocalFile().toStdString();
        if (!url.isLocalFile() || ::access(path.c_str(), R_OK) != 0) {
            Log::error(QStringLiteral("Failed to access security scoped resource: ") +
                           url.toString(QUrl::FullyEncoded),
                       nullptr, logTag);
            throw AccessError();
        }
        if (!manager) {
            throw BackupManager::Failure(BackupManager::BackupError::icloudUnavailable);
        }
        const BackupManager::BackupItem copy =
            co_await manager->addBackup(path, BackupManager::BackupReason::manual);
        if (open) {
            open(QUrl::fromLocalFile(QString::fromStdString(copy.fileURL.string())));
        }
    } catch (const std::exception &error) {
        Log::error("Import user data failed", &error, logTag);
        if (showError) {
            showError(error);
        }
    }
}

void BackupViewModel::openBackup(const QString &id) {
    if (const std::optional<BackupManager::BackupItem> backup = item(id); backup && openAppURL) {
        openAppURL(QUrl::fromLocalFile(QString::fromStdString(backup->fileURL.string())));
    }
}

void BackupViewModel::deleteBackup(const QString &id) {
    if (const std::optional<BackupManager::BackupItem> backup = item(id)) {
        removeBackup(*backup);
    }
}

QCoro::Task<void> BackupViewModel::removeBackup(BackupManager::BackupItem item) {
    const QPointer<BackupManager> manager = m_backupManager;
    if (!manager) {
        co_return;
    }
    try {
        co_await manager->deleteBackup(std::move(item));
    } catch (const std::exception &) {
        // The manager has logged and reported it; the row stays.
    }
}
