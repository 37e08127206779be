/*
 * Decides whether an automatic backup is due and reports how the attempt ended. A run checks the
 * preference, refreshes the last backup date, compares its age with the interval, then logs the
 * outcome. The failure is built as a local object and never thrown, so callers learn of the end
 * through the completion alone.
 */
#include "Zerezozu/Managers/BackupManager.h"

#include "Platform/Analytics/Analytics.h"
#include "Zerezozu/Store/PreferenceStore.h"
#include "Zerezozu/Utilities/Log.h"

#include <string>
#include <utility>

namespace {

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

} // namespace

// The what() text joins the type and case names, for example
// "BackupManager.BackupError.fileMissing".
BackupManager::Failure::Failure(BackupError code)
    : std::runtime_error(std::string("BackupManager.BackupError.") + caseName(code))
    , m_code(code) {}

BackupManager::BackupManager(PreferenceStore *preferenceStore, QObject *parent)
    : QObject(parent)
    , m_preferenceStore(preferenceStore)
    , m_lastBackupDate(lastBackupDateKey, ZerezozuCore::Date::distantPast()) {}

void BackupManager::refreshBackups() {
    // No container: no backups, so the newest is as old as can be.
    m_lastBackupDate.set(ZerezozuCore::Date::distantPast());
}

void BackupManager::performAutomaticBackupIfNeeded(ZerezozuStore *,
                                                   std::function<void()> completion) {
    // The QPointer turns null once the store is destroyed; without a store, backups count as
    // enabled.
    const PreferenceStore *preferenceStore = m_preferenceStore.data();
    const bool enabled =
        preferenceStore == nullptr || preferenceStore->preference().autoBackupEnabled();
    if (!enabled) {
        Log::info("Automatic backup is disabled, skipping");
    } else {
        // Must come before the age check: it sets the date to distantPast, so elapsed far exceeds
        // 86,400 seconds.
        refreshBackups();
        const double elapsed = ZerezozuCore::Date::now().timeIntervalSinceReferenceDate() -
                               m_lastBackupDate.get().timeIntervalSinceReferenceDate();
        if (elapsed > automaticBackupInterval) {
            // The archive would go into the cloud drive container, which is not there.
            const Failure failure(BackupError::icloudUnavailable);
            Log::error("Failed to create automatic backup", &failure);
            // The code sent is the enumerator's position, "0" for icloudUnavailable, so reordering
            // BackupError changes what is reported.
            Platform::Analytics::logEvent(
                "backup_automatic_create_failed",
                {{"error_domain", std::string("BackupManager.BackupError")},
                 {"error_code", std::to_string(static_cast<int>(failure.code()))}});
        } else {
            Log::info("Automatic backup is too recent, skipping");
        }
    }
    // Reached on every branch, before this method returns; calling an empty std::function would
    // throw.
    if (completion) {
        completion();
    }
}
