/*
 * Builds the history container at most once and guards the way to its context. The container
 * pointer doubles as the set-up flag: setup() fills it, and requireContext() turns its absence
 * into an exception before the header's insert and remove templates touch anything.
 * setupAtLaunch() wraps setup() so that a standard exception is logged instead of ending the
 * launch.
 */
#include "Zerezozu/Domain/Managers/StorageManager.h"

#include "Platform/Defaults/StorageLocations.h"
#include "Zerezozu/Domain/Managers/StorageError.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <string>
#include <utility>

StorageManager &StorageManager::shared() {
    static StorageManager instance;
    return instance;
}

StorageManager::StorageManager(std::filesystem::path storeFile)
    : m_storeFile(std::move(storeFile)) {}

StorageManager::~StorageManager() = default;

std::filesystem::path StorageManager::defaultStoreFile() {
    return Platform::StorageLocations::homeFolder() / "Library" / "Application Support" /
           "default.store";
}

void StorageManager::setup(bool iCloudSyncEnabled) {
    if (m_modelContainer) {
        return;
    }
    Log::info(std::string("Setup StorageManager iCloudSyncEnabled: ") +
              (iCloudSyncEnabled ? "true" : "false"));
    HistoryConfiguration configuration{
        .storeFile = m_storeFile,
        .cloudDatabase = iCloudSyncEnabled ? HistoryConfiguration::CloudDatabase::automatic
                                           : HistoryConfiguration::CloudDatabase::none,
    };
    // Assigned only once the constructor has returned, so a throw leaves the pointer null and a
    // later setup() tries again; m_storeFile was copied above and is still intact for that.
    m_modelContainer = std::make_unique<HistoryContainer>(std::move(configuration));
}

void StorageManager::setupAtLaunch(bool iCloudSyncEnabled, bool systemHasHistory) {
    if (!systemHasHistory) {
        return;
    }
    try {
        setup(iCloudSyncEnabled);
    } catch (const std::exception &error) {
        Log::error("Failed to setup storage manager", &error);
    }
}

HistoryContext &StorageManager::requireContext() const {
    HistoryContext *const context = modelContext();
    if (context == nullptr) {
        throw StorageError(StorageError::Code::notInitialized);
    }
    return *context;
}
