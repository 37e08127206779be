#include "Zerezozu/Domain/Managers/BackupManager.h"

#include "Platform/Analytics/Analytics.h"
#include "Platform/Defaults/PrivateFiles.h"
#include "Zerezozu/Domain/Managers/BackupFiles.h"
#include "Zerezozu/Domain/Store/ImportAction.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/ZerezozuDocumentContent.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreError.h"
#include "Zerezozu/Domain/Utilities/Background.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Domain/Utilities/ZipArchive.h"
#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/LexoRankError.h"

#include <QScopeGuard>
#include <QUuid>
#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;
using ZerezozuCore::Date;

namespace {

constexpr std::string_view backupManagerLog = "BackupManager";
constexpr const char *containerIdentifier = "iCloud.com.larkfen.zerezozu";

const char *caseName(BackupManager::BackupError code) {
    switch (code) {
    case BackupManager::BackupError::icloudUnavailable:
        return "icloudUnavailable";
    case BackupManager::BackupError::invalidURL:
        return "invalidURL";
    case BackupManager::BackupError::fileMissing:
        return "fileMissing";
    case BackupManager::BackupError::restoreFailed:
        return "restoreFailed";
    }
    return "icloudUnavailable";
}

const char *caseName(BackupManager::FileError::Code code) {
    switch (code) {
    case BackupManager::FileError::Code::fileReadInvalidFileName:
        return "fileReadInvalidFileName";
    case BackupManager::FileError::Code::fileReadNoSuchFile:
        return "fileReadNoSuchFile";
    }
    return "fileReadNoSuchFile";
}

// When the file was made: its birth time where the file system keeps one, else when it was last
// written. Never "now": a file dated now would make the automatic backup never fall due.
Date creationDate(const fs::path &path) {
    struct statx status {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &status) != 0) {
        throw fs::filesystem_error("Cannot read the file's attributes", path,
                                   std::error_code(errno, std::generic_category()));
    }
    const statx_timestamp stamp =
        (status.stx_mask & STATX_BTIME) ? status.stx_btime : status.stx_mtime;
    return Date::fromTimeIntervalSince1970(static_cast<double>(stamp.tv_sec) +
                                           static_cast<double>(stamp.tv_nsec) / 1e9);
}

void removeQuietly(const fs::path &path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

bool ends(const std::string &text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

// Logs `line` with the failure, and sends `event` with `parameters` and the failure's domain and
// code.
static void reportFailure(std::string_view line, std::string event,
                          Platform::Analytics::Parameters parameters,
                          const std::exception_ptr &failure) {
    const auto [domain, code] = BackupManager::errorDomainAndCode(failure);
    parameters.emplace_back("error_domain", domain);
    parameters.emplace_back("error_code", code);
    Platform::Analytics::logEvent(std::move(event), std::move(parameters));
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        Log::error(line, &error, backupManagerLog);
    } catch (...) {
        Log::error(line, nullptr, backupManagerLog);
    }
}

BackupManager::Failure::Failure(BackupError code)
    : std::runtime_error(std::string("BackupManager.BackupError.") + caseName(code))
    , m_code(code) {}

BackupManager::FileError::FileError(Code code)
    : std::runtime_error(std::string("FileError.") + caseName(code))
    , m_code(code) {}

// ---- Items ----------------------------------------------------------------------------------

BackupManager::BackupItem BackupManager::BackupItem::fromURL(const fs::path &path) {
    if (path.extension() != ".wwud") {
        throw FileError(FileError::Code::fileReadInvalidFileName);
    }
    BackupItem item;
    item.id = path.filename().string();
    item.fileName = item.id;
    item.createdAt = creationDate(path);
    std::error_code sizeError;
    const std::uintmax_t size = fs::file_size(path, sizeError);
    item.fileSize = sizeError ? 0 : static_cast<std::int64_t>(size);
    item.reason =
        ends(path.stem().string(), ".auto") ? BackupReason::automatic : BackupReason::manual;
    item.fileURL = path;
    return item;
}

std::string BackupManager::BackupItem::description() const {
    return "[BackupItem id: " + id + ", createdAt: " + createdAt.description() +
           ", reason: " + reasonName(reason) + "]";
}

// ---- Names and errors -----------------------------------------------------------------------

bool BackupManager::isValidBackupFileName(const std::string &name) {
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name == "." || name == "..") {
        return false;
    }
    const fs::path path(name);
    return path.filename() == path && path.extension() == ".wwud" && path.stem() != "";
}

std::string BackupManager::makeFileName(BackupReason reason) {
    std::string name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
    if (reason == BackupReason::automatic) {
        name += ".auto";
    }
    return name + ".wwud";
}

const char *BackupManager::reasonName(BackupReason reason) {
    switch (reason) {
    case BackupReason::manual:
        return "manual";
    case BackupReason::automatic:
        return "automatic";
    case BackupReason::foreground:
        return "foreground";
    }
    return "manual";
}

std::pair<std::string, std::string>
BackupManager::errorDomainAndCode(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const Failure &failure) {
        return {"BackupManager.BackupError", std::to_string(static_cast<int>(failure.code()))};
    } catch (const FileError &failure) {
        return {"FileError", std::to_string(static_cast<int>(failure.code()))};
    } catch (const ZerezozuStoreError &) {
        return {ZerezozuStoreError::domain, std::to_string(ZerezozuStoreError::code)};
    } catch (const ZipArchive::Error &failure) {
        return {"ZipArchive.Error", std::to_string(static_cast<int>(failure.code()))};
    } catch (const ZerezozuCore::DecodingError &failure) {
        return {"DecodingError", std::to_string(static_cast<int>(failure.kind()))};
    } catch (const ZerezozuCore::LexoRankError &failure) {
        return {"LexoRankError", std::to_string(static_cast<int>(failure.kind()))};
    } catch (const ImportError &failure) {
        return {"ImportError", std::to_string(static_cast<int>(failure.code()))};
    } catch (const fs::filesystem_error &failure) {
        return {"POSIX", std::to_string(failure.code().value())};
    } catch (...) {
        return {"Unknown", "0"};
    }
}

// ---- The manager ----------------------------------------------------------------------------

BackupManager::BackupManager(PreferenceStore *preferenceStore, ContainerLocator containerLocator,
                             fs::path temporaryFolder, QObject *parent)
    : QObject(parent)
    , m_preferenceStore(preferenceStore)
    , m_containerLocator(std::move(containerLocator))
    , m_temporaryFolder(std::move(temporaryFolder))
    , m_lastBackupDate(lastBackupDateKey, Date::distantPast()) {
    QMetaObject::invokeMethod(
        this, [this] { refreshBackups(); }, Qt::QueuedConnection);
}

bool BackupManager::isContainerAvailable() const {
    return m_containerLocator && m_containerLocator().has_value();
}

void BackupManager::setBackups(std::vector<BackupItem> backups) {
    m_backups = std::move(backups);
    emit backupsChanged();
}

fs::path BackupManager::backupsFolder(const ContainerLocator &locator, FolderMode mode) {
    const std::optional<fs::path> container = locator ? locator() : std::nullopt;
    Log::info(std::string("iCloud check - hasIdentityToken: ") + (container ? "true" : "false") +
                  ", containerIdentifier: " + containerIdentifier,
              backupManagerLog);
    if (!container) {
        throw Failure(BackupError::icloudUnavailable);
    }
    fs::path folder = *container;
    for (const char *component : {"Documents", "Backups"}) {
        folder /= component;
        if (fs::exists(folder)) {
            continue;
        }
        if (mode == FolderMode::existingOnly) {
            throw Failure(BackupError::fileMissing);
        }
        if (const std::error_code error = Platform::PrivateFiles::createFolders(folder)) {
            throw fs::filesystem_error("Cannot create the backups folder", folder, error);
        }
    }
    // The archives hold all the user's data: their folder is the user's alone, as the account
    // folder is, also when an earlier version of the app made it open to others.
    std::error_code error;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error) {
        Log::warn("Cannot make the backups folder private: " + error.message(), backupManagerLog);
    }
    return folder;
}

std::vector<BackupManager::BackupItem>
BackupManager::listBackupsIn(const ContainerLocator &locator) {
    const fs::path folder = backupsFolder(locator, FolderMode::create);
    // Copies a killed process never finished are no backups and never will be.
    if (const std::size_t removed = BackupFiles::removeAbandonedPartials(folder); removed > 0) {
        Log::info("Removed " + std::to_string(removed) + " unfinished backup file(s)",
                  backupManagerLog);
    }
    std::vector<BackupItem> items;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.') || entry.path().extension() != ".wwud") {
            continue;
        }
        try {
            items.push_back(BackupItem::fromURL(entry.path()));
        } catch (const std::exception &failure) {
            Log::error("Failed to read attributes for " + name, &failure, backupManagerLog);
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const BackupItem &a, const BackupItem &b) {
        return a.createdAt > b.createdAt;
    });
    return items;
}

QCoro::Task<std::vector<BackupManager::BackupItem>> BackupManager::listBackups() {
    // Named values and plain captures: the work outlives this frame's suspension.
    const ContainerLocator locator = m_containerLocator;
    auto work = [locator] { return listBackupsIn(locator); };
    co_return co_await runInBackground(std::move(work));
}

QCoro::Task<void> BackupManager::refreshBackups() {
    // The manager can go while the folder is read (the app ends): nothing is touched then.
    const QPointer<BackupManager> self = this;
    try {
        std::vector<BackupItem> list = co_await listBackups();
        if (!self) {
            co_return;
        }
        m_lastBackupDate.set(list.empty() ? Date::distantPast() : list.front().createdAt);
        setBackups(std::move(list));
    } catch (const Failure &failure) {
        if (!self) {
            co_return;
        }
        if (failure.code() != BackupError::icloudUnavailable) {
            Log::error("Failed to refresh backups", &failure, backupManagerLog);
            co_return;
        }
        Log::warn("iCloud container unavailable, skip loading backups", backupManagerLog);
        m_lastBackupDate.set(Date::distantPast());
        setBackups({});
    } catch (const std::exception &failure) {
        Log::error("Failed to refresh backups", &failure, backupManagerLog);
    }
}

QCoro::Task<BackupManager::BackupItem> BackupManager::createBackup(ZerezozuStore *store,
                                                                   BackupReason reason) {
    const QPointer<BackupManager> self = this;
    Log::info(std::string("Starting backup, reason: ") + reasonName(reason), backupManagerLog);
    Platform::Analytics::logEvent("backup_create_started",
                                  {{"reason", std::string(reasonName(reason))}});

    // The store's data as it is now, shared: the archive is written from it in the background,
    // without a copy of its lists.
    const std::shared_ptr<const ZerezozuCore::UserData> userData =
        store ? store->sharedUserData() : std::make_shared<const ZerezozuCore::UserData>();
    const ZerezozuCore::Date exportDate = ZerezozuCore::Date::now();
    const fs::path folder = m_temporaryFolder;
    const std::string appName = qtTrId("app_name").toStdString();
    const ContainerLocator locator = m_containerLocator;
    // One job from the archive to the backup in its folder, the export removed either way: an
    // app that quits meanwhile waits for the pool's work but resumes no coroutine, so a job
    // that stopped at the export would leave it behind and never land the backup.
    auto work = [userData, exportDate, folder, appName, locator, reason] {
        const fs::path exported =
            ZerezozuDocumentContent::exportArchive(*userData, exportDate, folder, appName);
        const auto removeExport = qScopeGuard([&exported] {
            std::error_code removed;
            fs::remove(exported, removed);
            if (removed) {
                const fs::filesystem_error failure("Cannot remove", exported, removed);
                Log::error("Failed to remove export file", &failure, backupManagerLog);
            }
        });
        return copyIntoBackups(locator, exported, reason);
    };
    const BackupItem item = co_await runInBackground(std::move(work));
    if (!self) {
        throw std::runtime_error("The backup manager has gone");
    }
    std::vector<BackupItem> list = co_await listBackups();
    if (self && reason == BackupReason::automatic) {
        list = co_await cleanupAutomaticBackups(std::move(list));
    }
    if (!self) {
        throw std::runtime_error("The backup manager has gone");
    }
    const auto count = static_cast<std::int64_t>(list.size());
    setBackups(std::move(list));
    m_lastBackupDate.set(Date::now());
    Platform::Analytics::logEvent("backup_create_success",
                                  {{"reason", std::string(reasonName(reason))}, {"count", count}});
    Log::info("Backup created " + item.description(), backupManagerLog);
    co_return item;
}

BackupManager::BackupItem BackupManager::copyIntoBackups(const ContainerLocator &locator,
                                                         const fs::path &path,
                                                         BackupReason reason) {
    const fs::path destination = backupsFolder(locator, FolderMode::create) / makeFileName(reason);
    // Whole or not at all: a copy cut short never shows up as a backup.
    BackupFiles::copyDurably(path, destination);
    return BackupItem::fromURL(destination);
}

QCoro::Task<BackupManager::BackupItem> BackupManager::addBackup(fs::path path,
                                                                BackupReason reason) {
    const ContainerLocator locator = m_containerLocator;
    auto work = [locator, path, reason] { return copyIntoBackups(locator, path, reason); };
    co_return co_await runInBackground(std::move(work));
}

QCoro::Task<std::vector<BackupManager::BackupItem>>
BackupManager::cleanupAutomaticBackups(std::vector<BackupItem> list) {
    std::vector<BackupItem> automatic;
    std::copy_if(list.begin(), list.end(), std::back_inserter(automatic),
                 [](const BackupItem &item) { return item.reason == BackupReason::automatic; });
    if (automatic.size() <= automaticBackupLimit) {
        Log::info("Automatic backups count (" + std::to_string(automatic.size()) +
                      ") within limit (" + std::to_string(automaticBackupLimit) + ")",
                  backupManagerLog);
        co_return list;
    }
    std::stable_sort(
        automatic.begin(), automatic.end(),
        [](const BackupItem &a, const BackupItem &b) { return a.createdAt < b.createdAt; });
    const std::size_t excess = automatic.size() - automaticBackupLimit;
    Log::info("Cleaning up " + std::to_string(excess) + " old automatic backup(s)",
              backupManagerLog);
    const QPointer<BackupManager> self = this;
    for (std::size_t index = 0; index < excess && self; ++index) {
        const BackupItem &item = automatic[index];
        try {
            co_await removeBackupFile(item.fileName);
            Log::info("Deleted old automatic backup: " + item.description(), backupManagerLog);
        } catch (const std::exception &failure) {
            Log::error("Failed to delete old automatic backup: " + item.description(), &failure,
                       backupManagerLog);
        }
    }
    if (!self) {
        co_return list;
    }
    std::vector<BackupItem> fresh = co_await listBackups();
    const auto remaining = std::count_if(fresh.begin(), fresh.end(), [](const BackupItem &item) {
        return item.reason == BackupReason::automatic;
    });
    Platform::Analytics::logEvent("backup_cleanup_automatic",
                                  {{"deleted_count", static_cast<std::int64_t>(excess)},
                                   {"remaining_count", static_cast<std::int64_t>(remaining)}});
    co_return fresh;
}

QCoro::Task<void> BackupManager::removeBackupFile(std::string name) {
    const ContainerLocator locator = m_containerLocator;
    auto work = [locator, name] {
        if (!isValidBackupFileName(name)) {
            throw FileError(FileError::Code::fileReadInvalidFileName);
        }
        const fs::path file = backupsFolder(locator, FolderMode::existingOnly) / name;
        if (!fs::exists(fs::symlink_status(file))) {
            throw FileError(FileError::Code::fileReadNoSuchFile);
        }
        fs::remove(file);
    };
    co_await runInBackground(std::move(work));
}

void BackupManager::checkRestoreSource(const fs::path &path) {
    if (path.empty() || !path.is_absolute()) {
        throw Failure(BackupError::invalidURL);
    }
    if (!isValidBackupFileName(path.filename().string())) {
        throw FileError(FileError::Code::fileReadInvalidFileName);
    }
    if (!fs::is_regular_file(path)) {
        throw Failure(BackupError::fileMissing);
    }
}

QCoro::Task<fs::path> BackupManager::prepareRestoreFile(fs::path path) {
    const fs::path temporaryFolder = m_temporaryFolder;
    auto work = [path, temporaryFolder] {
        checkRestoreSource(path);
        const fs::path staging =
            temporaryFolder /
            ("restore-" +
             QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString());
        fs::create_directories(staging);
        fs::permissions(staging, fs::perms::owner_all, fs::perm_options::replace);
        const fs::path destination = staging / path.filename();
        fs::copy_file(path, destination, fs::copy_options::overwrite_existing);
        return destination;
    };
    co_return co_await runInBackground(std::move(work));
}

QCoro::Task<void> BackupManager::restore(BackupItem item, ZerezozuStore *store,
                                         std::shared_ptr<const ZerezozuCore::UserData> content) {
    Log::info("Restoring backup: " + item.description(), backupManagerLog);
    Platform::Analytics::logEvent("backup_restore_started", {{"id", item.id}});
    const QPointer<ZerezozuStore> target = store;
    try {
        if (content) {
            // Read already, for the detail screen: merged as read, with no staged copy to read
            // a second time. The file must still be there, as for a staged restore.
            auto check = [path = item.fileURL] { checkRestoreSource(path); };
            co_await runInBackground(std::move(check));
            if (!target) {
                throw Failure(BackupError::restoreFailed);
            }
            co_await target->performImportUserData(std::move(content));
        } else {
            const fs::path staged = co_await prepareRestoreFile(item.fileURL);
            try {
                if (!target) {
                    throw Failure(BackupError::restoreFailed);
                }
                co_await target->importUserData(staged);
            } catch (...) {
                removeQuietly(staged.parent_path());
                throw;
            }
            removeQuietly(staged.parent_path());
        }
        Platform::Analytics::logEvent("backup_restore_success", {{"id", item.id}});
        Log::info("Backup restored successfully", backupManagerLog);
        co_return;
    } catch (const ImportError &) {
        Platform::Analytics::logEvent("backup_restore_cancelled", {{"id", item.id}});
        throw;
    } catch (...) {
        reportFailure("Failed to restore backup", "backup_restore_failed", {{"id", item.id}},
                      std::current_exception());
        throw;
    }
}

void BackupManager::removeTemporaryLeftovers(const fs::path &temporaryFolder) {
    if (const std::size_t removed = BackupFiles::removeTemporaryLeftovers(temporaryFolder);
        removed > 0) {
        Log::info("Removed " + std::to_string(removed) +
                      " leftover(s) of an unfinished export, import or restore",
                  backupManagerLog);
    }
}

QCoro::Task<void> BackupManager::deleteBackup(BackupItem item) {
    const QPointer<BackupManager> self = this;
    Log::info("Deleting backup: " + item.description(), backupManagerLog);
    Platform::Analytics::logEvent("backup_delete_started", {{"id", item.id}});
    try {
        co_await removeBackupFile(item.fileName);
        if (!self) {
            co_return;
        }
        std::vector<BackupItem> list = co_await listBackups();
        if (!self) {
            co_return;
        }
        const auto count = static_cast<std::int64_t>(list.size());
        setBackups(std::move(list));
        Platform::Analytics::logEvent("backup_delete_success", {{"count", count}});
        Log::info("Deleted backup: " + item.description(), backupManagerLog);
        co_return;
    } catch (...) {
        reportFailure("Failed to delete backup", "backup_delete_failed", {{"id", item.id}},
                      std::current_exception());
        throw;
    }
}

// ---- Automatic backups ----------------------------------------------------------------------

QCoro::Task<void> BackupManager::performAutomaticBackup(ZerezozuStore *store) {
    const PreferenceStore *preferenceStore = m_preferenceStore.data();
    if (preferenceStore && !preferenceStore->preference().autoBackupEnabled()) {
        Log::info("Automatic backup is disabled, skipping", backupManagerLog);
        co_return;
    }
    const QPointer<BackupManager> self = this;
    co_await refreshBackups();
    if (!self) {
        co_return;
    }
    if (!isAutomaticBackupDue(Date::now(), m_lastBackupDate.get())) {
        Log::info("Automatic backup is too recent, skipping", backupManagerLog);
        co_return;
    }
    try {
        const BackupItem item = co_await createBackup(store, BackupReason::automatic);
        if (!self) {
            co_return;
        }
        m_lastBackupDate.set(Date::now());
        Platform::Analytics::logEvent("backup_automatic_created", {{"id", item.id}});
        co_return;
    } catch (...) {
        // Reported, never passed on: the next activation tries again.
        reportFailure("Failed to create automatic backup", "backup_automatic_create_failed", {},
                      std::current_exception());
    }
}

void BackupManager::performAutomaticBackupIfNeeded(ZerezozuStore *store,
                                                   std::function<void()> completion) {
    // The run owns its arguments: the caller's task goes on without waiting.
    [](BackupManager *self, QPointer<ZerezozuStore> target,
       std::function<void()> done) -> QCoro::Task<void> {
        co_await self->performAutomaticBackup(target.data());
        if (done) {
            done();
        }
    }(this, store, std::move(completion));
}
