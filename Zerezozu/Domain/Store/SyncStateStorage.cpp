#include "Zerezozu/Domain/Store/SyncStateStorage.h"

#include "Zerezozu/Domain/Store/LocalStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreWriter.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

using Platform::Cloud::PendingDatabaseChange;
using Platform::Cloud::PendingRecordZoneChange;
using Platform::Cloud::SyncEngineState;
using ZerezozuCore::Json;

struct SyncStateStorage::Shared {
    struct Queued {
        std::uint64_t generation = 0;
        std::vector<PendingRecordZoneChange> recordChanges;
        std::vector<PendingDatabaseChange> databaseChanges;
        std::optional<std::string> accountID;
    };

    explicit Shared(const Platform::UserDefaults &userDefaults)
        : state(std::string(stateSerializationKey), std::nullopt, userDefaults)
        , lastSent(std::string(lastSentRecordIDsKey), {}, userDefaults)
        , needsFullUpload(std::string(needsFullUploadKey), true, userDefaults) {}

    // `base` with the queued changes `later` added, each for the account it was queued for.
    static Json merged(const std::optional<Json> &base,
                       const std::vector<std::shared_ptr<const Queued>> &later) {
        SyncEngineState state =
            base ? SyncEngineState::fromSerialization(*base) : SyncEngineState();
        for (const std::shared_ptr<const Queued> &each : later) {
            const Queued &queued = *each;
            if (state.accountID() != queued.accountID) {
                // Queued for another account than the state's: what the state held belongs to
                // the old one, and what was fetched for the new one is fetched again.
                state.reset(queued.accountID);
            }
            state.add(queued.databaseChanges);
            state.add(queued.recordChanges);
        }
        return state.serialization();
    }

    std::vector<std::shared_ptr<const Queued>> queuedAfter(std::uint64_t generation) {
        const std::lock_guard lock(mutex);
        std::vector<std::shared_ptr<const Queued>> later;
        for (const std::shared_ptr<const Queued> &entry : queued) {
            if (entry->generation > generation) {
                later.push_back(entry);
            }
        }
        return later;
    }

    // Writer thread: the queued changes, into the state last written. Nothing when none was
    // queued since the last time: the state written then, or a reported one written since with
    // what was queued after it, holds them all already.
    void writeQueued() {
        std::vector<std::shared_ptr<const Queued>> all;
        {
            const std::lock_guard lock(mutex);
            if (forgotten || queued.empty() || !queuedSinceWrite) {
                return;
            }
            all = queued;
            queuedSinceWrite = false;
        }
        Json next = merged(written, all);
        state.set(next);
        written = std::move(next);
    }

    // Writer thread: a state the engine reported, with what was queued after it was taken.
    void writeReported(Json reported, std::uint64_t generation) {
        std::vector<std::shared_ptr<const Queued>> later = queuedAfter(generation);
        bool uploadDone = false;
        {
            const std::lock_guard lock(mutex);
            if (forgotten) {
                return;
            }
            std::erase_if(queued, [generation](const std::shared_ptr<const Queued> &entry) {
                return entry->generation <= generation;
            });
            if (fullUploadQueuedIn && generation >= *fullUploadQueuedIn) {
                fullUploadQueuedIn.reset();
                uploadDone = true;
            }
        }
        Json next = later.empty() ? std::move(reported) : merged(reported, later);
        state.set(next);
        written = std::move(next);
        if (uploadDone) {
            needsFullUpload.set(false);
        }
    }

    const Storage<std::optional<Json>> state;
    const Storage<std::vector<PersistedRecordID>> lastSent;
    const Storage<bool> needsFullUpload;

    // Writer thread only (one at a time): the state as last written.
    std::optional<Json> written;

    std::mutex mutex;
    // Queued changes that no written state of the engine's own holds yet. Shared, so that the
    // writer takes them out from under the lock without copying a full upload's changes.
    std::vector<std::shared_ptr<const Queued>> queued;
    // Whether a change was queued since writeQueued() last wrote them.
    bool queuedSinceWrite = false;
    // Set once the state is forgotten: nothing more is written of it.
    bool forgotten = false;
    // The generation of the full upload's saves, until a state that holds them is written.
    std::optional<std::uint64_t> fullUploadQueuedIn;
};

SyncStateStorage::SyncStateStorage(Platform::UserDefaults userDefaults)
    : m_shared(std::make_shared<Shared>(userDefaults))
    , m_lastSentRecordIDs(m_shared->lastSent.get())
    , m_needsFullUpload(m_shared->needsFullUpload.get()) {
    m_shared->written = m_shared->state.get();
}

SyncStateStorage::~SyncStateStorage() = default;

void SyncStateStorage::attach(std::function<LocalStore *()> currentStore) {
    m_currentStore = std::move(currentStore);
    if (LocalStore *store = m_currentStore ? m_currentStore() : nullptr) {
        // Holds only what is shared: the store's writer may outlive this object.
        store->setBeforeStoreWrite([shared = m_shared] { shared->writeQueued(); });
    }
}

void SyncStateStorage::write(std::string key, std::function<void()> job) {
    if (LocalStore *store = m_currentStore ? m_currentStore() : nullptr) {
        store->writeAfterStoreWrites(std::move(key), std::move(job));
        return;
    }
    if (!m_ownWriter) {
        m_ownWriter = std::make_unique<ZerezozuStoreWriter>();
    }
    // A lane for each value, so that one never replaces another.
    const ZerezozuStoreWriter::Lane lane = key == stateSerializationKey  ? 0
                                           : key == lastSentRecordIDsKey ? 1
                                                                         : 2;
    m_ownWriter->submit(std::move(job), lane);
}

void SyncStateStorage::waitForWrites() const {
    if (LocalStore *store = m_currentStore ? m_currentStore() : nullptr) {
        store->waitForPendingWrites();
    }
    if (m_ownWriter) {
        m_ownWriter->waitForPendingWrites();
    }
}

std::optional<Json> SyncStateStorage::engineState() const {
    waitForWrites();
    return m_shared->state.get();
}

void SyncStateStorage::setEngineState(const std::optional<Json> &state) {
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->forgotten = false;
        m_shared->queued.clear();
    }
    write(std::string(stateSerializationKey), [shared = m_shared, state] {
        shared->state.set(state);
        shared->written = state;
    });
    waitForWrites();
}

void SyncStateStorage::forgetEngineState() {
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->forgotten = true;
        m_shared->queued.clear();
        m_shared->fullUploadQueuedIn.reset();
    }
    // After whatever state write is under way, and in place of one still waiting.
    write(std::string(stateSerializationKey), [shared = m_shared] {
        shared->state.set(std::nullopt);
        shared->written.reset();
    });
}

std::vector<PersistedRecordID> SyncStateStorage::lastSentRecordIDs() const {
    return m_lastSentRecordIDs;
}

void SyncStateStorage::setLastSentRecordIDs(std::vector<PersistedRecordID> recordIDs) {
    m_lastSentRecordIDs = recordIDs;
    write(std::string(lastSentRecordIDsKey), [shared = m_shared, recordIDs = std::move(recordIDs)] {
        shared->lastSent.set(recordIDs);
    });
}

void SyncStateStorage::forgetLastSentRecordIDs() {
    m_lastSentRecordIDs.clear();
    waitForWrites();
    m_shared->lastSent.set({});
}

bool SyncStateStorage::needsFullUpload() const {
    return m_needsFullUpload;
}

void SyncStateStorage::setNeedsFullUpload(bool needed, std::uint64_t generation) {
    m_needsFullUpload = needed;
    const std::lock_guard lock(m_shared->mutex);
    if (needed) {
        m_shared->fullUploadQueuedIn.reset();
        // Asking again is safe before anything: at worst everything is sent once more.
        m_shared->needsFullUpload.set(true);
    } else {
        m_shared->fullUploadQueuedIn = generation;
    }
}

void SyncStateStorage::queued(std::vector<PendingRecordZoneChange> recordChanges,
                              std::vector<PendingDatabaseChange> databaseChanges,
                              std::optional<std::string> accountID, std::uint64_t generation) {
    if (recordChanges.empty() && databaseChanges.empty()) {
        return;
    }
    const std::lock_guard lock(m_shared->mutex);
    if (m_shared->forgotten) {
        return;
    }
    m_shared->queued.push_back(std::make_shared<const Shared::Queued>(Shared::Queued{
        generation, std::move(recordChanges), std::move(databaseChanges), std::move(accountID)}));
    m_shared->queuedSinceWrite = true;
}

void SyncStateStorage::stateReported(Json state, std::uint64_t generation) {
    write(std::string(stateSerializationKey),
          [shared = m_shared, state = std::move(state), generation]() mutable {
              shared->writeReported(std::move(state), generation);
          });
}
