#pragma once

#include "Zerezozu/Extensions/UserDefaults+Utils.h"
#include "ZerezozuCore/Date.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <stdexcept>

class PreferenceStore;
class ZerezozuStore;

// The backups of the user's data in the app's cloud drive container. This installation has no
// cloud drive container, so every backup that would go there fails with icloudUnavailable and the
// list stays empty. Main thread.
class BackupManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isContainerAvailable READ isContainerAvailable CONSTANT)

public:
    static constexpr const char *lastBackupDateKey = "com.larkfen.zerezozu.backup.last_date";
    // At most one automatic backup a day.
    static constexpr double automaticBackupInterval = 86'400;

    enum class BackupError {
        icloudUnavailable,
        invalidURL,
        fileMissing,
        restoreFailed,
    };

    class Failure : public std::runtime_error {
    public:
        explicit Failure(BackupError code);
        BackupError code() const { return m_code; }

    private:
        BackupError m_code;
    };

    explicit BackupManager(PreferenceStore *preferenceStore, QObject *parent = nullptr);

    bool isContainerAvailable() const { return false; }
    ZerezozuCore::Date lastBackupDate() const { return m_lastBackupDate.get(); }

    // Makes an automatic backup of the store's data when the preference allows one and the last
    // is more than a day old; failures are logged and reported, never passed on. `completion`
    // runs when the run has ended.
    void performAutomaticBackupIfNeeded(ZerezozuStore *store,
                                        std::function<void()> completion = {});

private:
    // Lists the container's backups; without a container there are none.
    void refreshBackups();

    QPointer<PreferenceStore> m_preferenceStore;
    Storage<ZerezozuCore::Date> m_lastBackupDate;
};
