#pragma once

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Managers/History/HistoryContainer.h"
#include "Zerezozu/Domain/Managers/History/HistoryContext.h"
#include "Zerezozu/Domain/Models/ZerezozuHistory.h"

#include <filesystem>
#include <memory>

// Owns the result history's container and its main context. Set up once at start-up; until
// then both are absent and every write and deletion fails with StorageError::notInitialized.
// Nothing resets it, so the container, and with it the choice of cloud mirroring, lasts for the
// whole run: a change of the sync preference takes effect on the next launch. Main thread only.
class StorageManager {
public:
    // The program's one instance, over the installation's store.
    static StorageManager &shared();

    // A manager over another store file (tests).
    explicit StorageManager(std::filesystem::path storeFile = defaultStoreFile());
    ~StorageManager();
    StorageManager(const StorageManager &) = delete;
    StorageManager &operator=(const StorageManager &) = delete;

    // <home>/Library/Application Support/default.store
    static std::filesystem::path defaultStoreFile();

    // Builds the container once, mirrored to the cloud when `iCloudSyncEnabled`; a later call
    // does nothing, whatever its argument. Throws the container's HistoryStoreError, after which
    // the manager stays not set up.
    void setup(bool iCloudSyncEnabled);

    // The start-up step: on a system that has result history (17 and later), set up with the
    // sync preference of this launch; a failure is logged ("Failed to setup storage manager")
    // and the run goes on without history.
    void setupAtLaunch(bool iCloudSyncEnabled,
                       bool systemHasHistory = Platform::PlatformInfo::isAtLeast(17));

    // None until set up.
    HistoryContainer *modelContainer() const { return m_modelContainer.get(); }
    HistoryContext *modelContext() const {
        return m_modelContainer ? &m_modelContainer->mainContext() : nullptr;
    }

    // Deletes the record from the context and saves (`delete` is taken by the language). Throws
    // StorageError::notInitialized before set-up, else the save's HistoryStoreError.
    template<ZerezozuHistory History>
    void remove(const History &record) {
        HistoryContext &context = requireContext();
        context.remove(record);
        context.save();
    }

    // What every writer of a result does: insert the new record into the context and save.
    // Throws StorageError::notInitialized before set-up (nothing is inserted), else the insert's
    // or the save's HistoryStoreError; a record whose save failed stays in the context.
    template<ZerezozuHistory History>
    void insertAndSave(const History &record) {
        HistoryContext &context = requireContext();
        context.insert(record);
        context.save();
    }

private:
    HistoryContext &requireContext() const;

    std::filesystem::path m_storeFile;
    std::unique_ptr<HistoryContainer> m_modelContainer;
};
