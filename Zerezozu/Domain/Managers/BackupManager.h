#pragma once

#include "Zerezozu/Domain/Extensions/UserDefaults+Utils.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/UserData.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class PreferenceStore;
class ZerezozuStore;

// The backups of the user's data: archive files (mode 0600) in the folder "Documents/Backups"
// (mode 0700, the user's alone) of the signed-in account's cloud drive. Lists them, makes one from
// the store (by hand, or once a day by itself), adds an archive from elsewhere, restores one
// through the store's import, and deletes them. Folder work runs on the thread pool; everything
// else on the main thread.
class BackupManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isContainerAvailable READ isContainerAvailable NOTIFY backupsChanged)

public:
    static constexpr const char *lastBackupDateKey = "com.larkfen.zerezozu.backup.last_date";
    // At most one automatic backup a day.
    static constexpr double automaticBackupInterval = 86'400;
    // How many automatic backups are kept; manual ones are never pruned.
    static constexpr std::size_t automaticBackupLimit = 30;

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

    // A file that cannot be used: a name that is not a backup's, or a file that is not there.
    class FileError : public std::runtime_error {
    public:
        enum class Code { fileReadInvalidFileName = 258, fileReadNoSuchFile = 260 };
        explicit FileError(Code code);
        Code code() const { return m_code; }

    private:
        Code m_code;
    };

    enum class BackupReason { manual, automatic, foreground };

    struct BackupItem {
        std::string id;
        std::string fileName;
        ZerezozuCore::Date createdAt;
        std::int64_t fileSize = 0;
        BackupReason reason = BackupReason::manual;
        std::filesystem::path fileURL;

        // Reads the item of the archive file at `path`. Throws FileError for a name without
        // the "wwud" extension, or the file system's error. Any thread.
        static BackupItem fromURL(const std::filesystem::path &path);

        // "[BackupItem id: …, createdAt: …, reason: …]", for log lines.
        std::string description() const;

        bool operator==(const BackupItem &) const = default;
    };

    // Where the signed-in account's cloud drive is; none when no account is signed in.
    using ContainerLocator = std::function<std::optional<std::filesystem::path>()>;

    // `temporaryFolder` is the app's private temporary folder, where exports and restores are
    // staged. Archives are named after the app's localised display name ("app_name").
    BackupManager(PreferenceStore *preferenceStore, ContainerLocator containerLocator,
                  std::filesystem::path temporaryFolder, QObject *parent = nullptr);

    bool isContainerAvailable() const;
    const std::vector<BackupItem> &backups() const { return m_backups; }
    ZerezozuCore::Date lastBackupDate() const { return m_lastBackupDate.get(); }

    // Lists the folder and publishes the list; never fails.
    QCoro::Task<void> refreshBackups();
    // Makes a backup of the store's current data.
    QCoro::Task<BackupItem> createBackup(ZerezozuStore *store, BackupReason reason);
    // Copies the archive at `path` into the folder as a new backup. Folder work off the main
    // thread.
    QCoro::Task<BackupItem> addBackup(std::filesystem::path path, BackupReason reason);
    // Merges the backup into the store through its import. `content`, when given, is what the
    // backup's archive was read as (the detail screen has read it): it is merged as it is,
    // without reading the archive again. Throws ImportError when the user cancelled, else the
    // failure.
    QCoro::Task<void> restore(BackupItem item, ZerezozuStore *store,
                              std::shared_ptr<const ZerezozuCore::UserData> content = nullptr);
    // Removes the backup's file and publishes the new list.
    QCoro::Task<void> deleteBackup(BackupItem item);

    // Makes an automatic backup when the preference allows one and the newest backup is more
    // than a day old; failures are logged and reported, never passed on. `completion` runs on
    // the main thread when the run has ended.
    void performAutomaticBackupIfNeeded(ZerezozuStore *store,
                                        std::function<void()> completion = {});
    QCoro::Task<void> performAutomaticBackup(ZerezozuStore *store);

    // A backup is due only when strictly more than a day has passed since the last one.
    static bool isAutomaticBackupDue(ZerezozuCore::Date now, ZerezozuCore::Date lastBackup) {
        return now.timeIntervalSince(lastBackup) > automaticBackupInterval;
    }
    // True only for a plain file name ending in ".wwud".
    static bool isValidBackupFileName(const std::string &name);
    // The backup file's name for a new backup.
    static std::string makeFileName(BackupReason reason);
    // The reason as its string value ("manual", "automatic", "foreground").
    static const char *reasonName(BackupReason reason);
    // Removes what a killed export, import or restore of this app left in `temporaryFolder`,
    // and nothing else. Only at start-up, once this process holds the home: nothing of ours
    // may be running there then.
    static void removeTemporaryLeftovers(const std::filesystem::path &temporaryFolder);
    // The domain and numeric code of any failure, for analytics.
    static std::pair<std::string, std::string> errorDomainAndCode(const std::exception_ptr &error);

signals:
    void backupsChanged();

private:
    enum class FolderMode { create, existingOnly };
    // The backups folder; throws Failure (icloudUnavailable, fileMissing) or the file system's
    // error. Any thread.
    static std::filesystem::path backupsFolder(const ContainerLocator &locator, FolderMode mode);
    static std::vector<BackupItem> listBackupsIn(const ContainerLocator &locator);
    // Copies the archive at `path` into the backups folder under a new backup's name. Any
    // thread.
    static BackupItem copyIntoBackups(const ContainerLocator &locator,
                                      const std::filesystem::path &path, BackupReason reason);

    QCoro::Task<std::vector<BackupItem>> listBackups();
    QCoro::Task<std::vector<BackupItem>> cleanupAutomaticBackups(std::vector<BackupItem> list);
    QCoro::Task<void> removeBackupFile(std::string name);
    QCoro::Task<std::filesystem::path> prepareRestoreFile(std::filesystem::path path);
    // Throws unless `path` names a backup file that is there. Any thread.
    static void checkRestoreSource(const std::filesystem::path &path);
    void setBackups(std::vector<BackupItem> backups);

    QPointer<PreferenceStore> m_preferenceStore;
    ContainerLocator m_containerLocator;
    std::filesystem::path m_temporaryFolder;
    Storage<ZerezozuCore::Date> m_lastBackupDate;
    std::vector<BackupItem> m_backups;
};
