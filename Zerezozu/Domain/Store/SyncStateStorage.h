#pragma once

#include "Platform/Cloud/SyncEngineState.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Extensions/UserDefaults+Utils.h"
#include "Zerezozu/Domain/Store/PersistedRecordID.h"
#include "ZerezozuCore/JsonCoding.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LocalStore;
class ZerezozuStoreWriter;

// What the sync manager keeps between launches: the engine's state, the record ids the store
// held after the last clean send, and whether a full upload is due. Their writes keep the order
// that makes them true of the store file on disk at every moment, so that a process killed at
// any moment leaves either the records or a state that fetches or sends them again:
// - the state the engine reports (fetched pages and confirmations taken, deletions heard) and
//   the ids sent last are written only once the store writes asked for before them are saved
//   (LocalStore::writeAfterStoreWrites), each merged with the changes queued since the state
//   was taken;
// - the changes this device queues (an edit's save, a save queued again after a failure) are
//   written into the state last written just before the next store write, so the store file
//   never holds a change that the saved state does not send;
// - a full upload stops being due only once a state that holds its saves is written.
// Without a store, writes go to a writer thread of its own, in the order made.
//
// Main thread, but for the writes themselves.
class SyncStateStorage {
public:
    static constexpr std::string_view stateSerializationKey =
        "com.larkfen.zerezozu.syncengine.state";
    static constexpr std::string_view needsFullUploadKey =
        "com.larkfen.zerezozu.syncengine.needs_full_upload";
    static constexpr std::string_view lastSentRecordIDsKey =
        "com.larkfen.zerezozu.syncengine.last_sent_record_ids";

    explicit SyncStateStorage(Platform::UserDefaults userDefaults);
    ~SyncStateStorage();
    SyncStateStorage(const SyncStateStorage &) = delete;
    SyncStateStorage &operator=(const SyncStateStorage &) = delete;

    // Writes go through the writer of the store `currentStore` gives from now on (none: a
    // writer of its own).
    void attach(std::function<LocalStore *()> currentStore);

    // What is stored now, once the writes asked for so far have run.
    std::optional<ZerezozuCore::Json> engineState() const;
    // Stored before it returns; for a repair before the engine starts, or a test.
    void setEngineState(const std::optional<ZerezozuCore::Json> &state);
    // None from now on: nothing the running engine reports or queues is kept any more.
    void forgetEngineState();

    // The newest value, stored or about to be.
    std::vector<PersistedRecordID> lastSentRecordIDs() const;
    // Stored once the store writes asked for so far are saved.
    void setLastSentRecordIDs(std::vector<PersistedRecordID> recordIDs);
    // At once, before anything else is written; for a repair before the engine starts.
    void forgetLastSentRecordIDs();

    // The newest value, stored or about to be.
    bool needsFullUpload() const;
    // True is stored at once; false only with the first state of `generation` or later.
    void setNeedsFullUpload(bool needed, std::uint64_t generation = 0);

    // Changes the engine's state took in, in `generation`, that this device queued: kept for
    // every state written from now on until one of that generation is.
    void queued(std::vector<Platform::Cloud::PendingRecordZoneChange> recordChanges,
                std::vector<Platform::Cloud::PendingDatabaseChange> databaseChanges,
                std::optional<std::string> accountID, std::uint64_t generation);
    // The engine's state of `generation`, true of the store as it is now.
    void stateReported(ZerezozuCore::Json state, std::uint64_t generation);

private:
    struct Shared;
    void write(std::string key, std::function<void()> job);
    void waitForWrites() const;

    std::shared_ptr<Shared> m_shared;
    std::function<LocalStore *()> m_currentStore;
    // Its thread is made by the first write without a store.
    std::unique_ptr<ZerezozuStoreWriter> m_ownWriter;
    std::vector<PersistedRecordID> m_lastSentRecordIDs;
    bool m_needsFullUpload = true;
};
