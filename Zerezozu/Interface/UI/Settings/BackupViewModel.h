#pragma once

#include "Zerezozu/Domain/Managers/BackupManager.h"
#include "Zerezozu/Interface/UI/Common/PreferenceOptionModel.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <qcoro/qcorotask.h>

class ZerezozuStore;

// The backup screen: the automatic-backup switch, making a backup now, importing an archive
// picked from the file system into the backups, and the list of backups, newest first, each
// opened through the app's URL handling (the backup detail screen) or deleted. The backup
// manager does the file work; this model starts it, shows the loading indicator around two
// operations and reports failures. Main thread only.
class BackupViewModel : public PreferenceOptionModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        bool autoBackupEnabled READ autoBackupEnabled WRITE setAutoBackupEnabled NOTIFY changed)
    // [{id, dateText, isAutomatic}] in the manager's order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    static constexpr std::string_view logTag = "BackupView";

    // The picked file may not be read.
    class AccessError : public std::runtime_error {
    public:
        AccessError();
    };

    explicit BackupViewModel(QObject *parent = nullptr);

    // By default the app container's. Each outlives the model.
    void setBackupManager(BackupManager *backupManager);
    void setZerezozuStore(ZerezozuStore *store) { m_store = store; }

    bool autoBackupEnabled() const;
    void setAutoBackupEnabled(bool enabled);
    QVariantList rows() const;

    // The screen came into view: relists without any sign.
    Q_INVOKABLE void appeared();
    // The toolbar's refresh, under the loading indicator.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void createBackup();
    // The import row was tapped: the view then shows the file importer.
    Q_INVOKABLE void beginImport();
    // The importer picked `url`.
    Q_INVOKABLE void importBackup(const QUrl &url);
    Q_INVOKABLE void openBackup(const QString &id);
    // After the user confirmed.
    Q_INVOKABLE void deleteBackup(const QString &id);

    QCoro::Task<void> refreshWithIndicator();
    QCoro::Task<void> makeBackup();
    QCoro::Task<void> importFile(QUrl url);
    QCoro::Task<void> removeBackup(BackupManager::BackupItem item);

    // Hands a backup's file to the app's URL handling; by default the container's handler.
    std::function<void(const QUrl &)> openAppURL;
    // How a failure is shown; by default the app's error alert.
    std::function<void(const std::exception &)> showErrorAlert;

signals:
    void rowsChanged();
    void importerRequested();

private:
    std::optional<BackupManager::BackupItem> item(const QString &id) const;

    QPointer<BackupManager> m_backupManager;
    QPointer<ZerezozuStore> m_store;
    QMetaObject::Connection m_backupsConnection;
};
