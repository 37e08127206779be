#include "Zerezozu/Domain/Store/SyncManager.h"

#include "Platform/Cloud/CloudAccounts.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Zerezozu/Domain/Store/Syncable.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <QThreadPool>
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <unordered_set>
#include <utility>

using Platform::Cloud::CloudError;
using Platform::Cloud::PendingDatabaseChange;
using Platform::Cloud::PendingRecordZoneChange;
using Platform::Cloud::Record;
using Platform::Cloud::RecordID;
using Platform::Cloud::RecordZoneChangeBatch;
using Platform::Cloud::SendChangesContext;
using Platform::Cloud::SyncEngine;
using Platform::Cloud::SyncEngineDelegate;
using Platform::Cloud::SyncEngineEvent;
using ZerezozuCore::Date;
using ZerezozuCore::Json;
namespace Events = Platform::Cloud::SyncEngineEvents;

namespace {

std::vector<PendingRecordZoneChange> saves(const std::vector<RecordID> &recordIDs) {
    std::vector<PendingRecordZoneChange> changes;
    changes.reserve(recordIDs.size());
    for (const RecordID &recordID : recordIDs) {
        changes.push_back(PendingRecordZoneChange::saveRecord(recordID));
    }
    return changes;
}

std::string count(std::size_t number) {
    return std::to_string(number);
}

} // namespace

SyncManager::SyncStatus SyncManager::SyncStatus::success(Date date) {
    SyncStatus status(Kind::success);
    status.m_date = date;
    return status;
}

SyncManager::SyncStatus SyncManager::SyncStatus::failed(std::exception_ptr error) {
    SyncStatus status(Kind::failed);
    status.m_error = error;
    // Described once, here: the printed form is wanted on every status change.
    try {
        if (error) {
            std::rethrow_exception(error);
        }
        status.m_errorDescription = Log::describe(nullptr);
    } catch (const std::exception &exception) {
        status.m_errorDescription = Log::describe(&exception);
    } catch (...) {
        status.m_errorDescription = Log::describe(nullptr);
    }
    return status;
}

std::string SyncManager::SyncStatus::description() const {
    switch (m_kind) {
    case Kind::idle:
        return "idle";
    case Kind::syncing:
        return "syncing";
    case Kind::success:
        return "success(" + (m_date ? m_date->description() : std::string()) + ")";
    case Kind::failed:
        return "failed(" + m_errorDescription + ")";
    }
    return "idle";
}

SyncManager::SyncStatus SyncManager::SyncStatus::combining(const SyncStatus &fetch,
                                                           const SyncStatus &send, Date now) {
    if (send.kind() == Kind::syncing) {
        return syncing();
    }
    if (fetch.kind() == Kind::idle && send.kind() == Kind::idle) {
        return idle();
    }
    if (fetch.kind() == Kind::syncing) {
        return syncing();
    }
    if (fetch.kind() == Kind::failed) {
        return fetch;
    }
    if (send.kind() == Kind::failed) {
        return send;
    }
    return success(now);
}

SyncManager::EngineFactory SyncManager::liveEngineFactory(ZerezozuCore::Scheduler *scheduler,
                                                          bool automatically) {
    return [scheduler, automatically](std::optional<Json> stateSerialization,
                                      SyncEngineDelegate &delegate) {
        const std::filesystem::path root = Platform::StorageLocations::cloudRootFolder();
        Platform::Cloud::CloudAccounts(root).ensureLocalAccount();
        return std::make_unique<SyncEngine>(SyncEngine::Configuration{
            .cloudRoot = root,
            .stateSerialization = std::move(stateSerialization),
            .delegate = &delegate,
            .automaticallySync = automatically,
            .scheduler = scheduler,
        });
    };
}

SyncManager::SyncManager(Platform::UserDefaults userDefaults, EngineFactory engineFactory,
                         QObject *parent)
    : QObject(parent)
    , m_stateSerialization(Storage<std::optional<Json>>(std::string(stateSerializationKey),
                                                        std::nullopt, userDefaults))
    , m_needsFullUpload(std::string(needsFullUploadKey), true, userDefaults)
    , m_lastSentRecordIDs(Storage<std::vector<PersistedRecordID>>(std::string(lastSentRecordIDsKey),
                                                                  {}, userDefaults))
    , m_deletedTagIDs(std::string(deletedTagIDsKey), {}, userDefaults)
    , m_engineFactory(std::move(engineFactory)) {}

SyncManager::~SyncManager() = default;

void SyncManager::setup(LocalStore *localStore, bool isSyncEnabled, bool startNow) {
    Log::info(std::string("Setting up, isSyncEnabled: ") + (isSyncEnabled ? "true" : "false"));
    m_localStore = localStore;
    m_localStoreObject = dynamic_cast<QObject *>(localStore);
    m_isSyncEnabled = isSyncEnabled;
    const LocalStore::LoadOutcome loaded =
        localStore ? localStore->loadOutcome() : LocalStore::LoadOutcome();
    if (loaded.lostStoredData) {
        // Also with sync off now: a later launch with it on must not take the empty list for
        // what the account should hold.
        forgetWhatWasSynced();
    }
    if (!isSyncEnabled) {
        return;
    }
    m_waitingToStart = true;
    if (startNow) {
        start();
    }
}

void SyncManager::start() {
    if (!m_waitingToStart) {
        return;
    }
    m_waitingToStart = false;
    m_syncEngine = m_engineFactory(stateSerialization().get(), *this);
    triggerFullUploadIfNeeded();
    if (const LocalStore *store = localStore()) {
        const std::vector<RecordID> renamed = store->loadOutcome().renamedRecordIDs;
        if (!renamed.empty()) {
            queueSavedRecordIDs(renamed);
        }
    }
    if (!m_queuedBeforeStart.empty()) {
        m_syncEngine->state().add(std::exchange(m_queuedBeforeStart, {}));
    }
    if (std::exchange(m_syncAskedBeforeStart, false)) {
        sync();
    }
}

void SyncManager::forgetWhatWasSynced() {
    Log::warn("The store file could not be read: everything is fetched from the cloud again, "
              "and nothing is deleted there for want of it here");
    lastSentRecordIDs().set({});
    if (const std::optional<Json> stored = stateSerialization().get()) {
        // The pending changes and the account stay; only what was fetched is forgotten.
        Platform::Cloud::SyncEngineState state =
            Platform::Cloud::SyncEngineState::fromSerialization(*stored);
        state.setDatabaseToken(0);
        state.forgetZone(std::string(zoneName));
        stateSerialization().set(state.serialization());
    }
}

void SyncManager::rememberDeletedTags(std::vector<std::string> more) {
    if (LocalStore *store = localStore()) {
        std::vector<std::string> removed = store->takeRemovedTagIDs();
        more.insert(more.end(), removed.begin(), removed.end());
    }
    if (more.empty()) {
        return;
    }
    std::vector<std::string> remembered = m_deletedTagIDs.get();
    std::unordered_set<std::string> known(remembered.begin(), remembered.end());
    bool added = false;
    for (std::string &id : more) {
        if (known.insert(id).second) {
            remembered.push_back(std::move(id));
            added = true;
        }
    }
    if (!added) {
        return;
    }
    if (remembered.size() > rememberedDeletedTagCount) {
        remembered.erase(remembered.begin(),
                         remembered.end() - static_cast<std::ptrdiff_t>(rememberedDeletedTagCount));
    }
    m_deletedTagIDs.set(remembered);
}

void SyncManager::queueAgain(const std::vector<RecordID> &recordIDs) {
    if (recordIDs.empty() || !m_syncEngine) {
        return;
    }
    Log::info("Sending " + count(recordIDs.size()) +
              " decisions again without the deleted tags they named");
    m_syncEngine->state().add(saves(recordIDs));
}

bool SyncManager::isEnabled() const {
    return m_isSyncEnabled && m_syncEngine;
}

LocalStore *SyncManager::localStore() const {
    // A store that is an object is gone when the object is.
    if (m_localStore && dynamic_cast<QObject *>(m_localStore) && !m_localStoreObject) {
        return nullptr;
    }
    return m_localStore;
}

void SyncManager::queueSavedRecordIDs(const std::vector<RecordID> &recordIDs) {
    queue(saves(recordIDs), "Sync is disabled, skipping queue changes",
          "Queuing " + count(recordIDs.size()) + " changes to the sync state");
}

void SyncManager::queueDeletedRecordIDs(const std::vector<RecordID> &recordIDs) {
    rememberDeletedTags();
    std::vector<PendingRecordZoneChange> changes;
    for (const RecordID &recordID : recordIDs) {
        changes.push_back(PendingRecordZoneChange::deleteRecord(recordID));
    }
    queue(std::move(changes), "Sync is disabled, skipping queue deletions",
          "Queues " + count(recordIDs.size()) + " deletion to the sync state");
}

void SyncManager::queue(std::vector<PendingRecordZoneChange> changes, std::string_view skipped,
                        const std::string &queued) {
    if (m_waitingToStart) {
        m_queuedBeforeStart.insert(m_queuedBeforeStart.end(),
                                   std::make_move_iterator(changes.begin()),
                                   std::make_move_iterator(changes.end()));
        return;
    }
    if (!isEnabled()) {
        Log::info(skipped);
        return;
    }
    Log::info(queued);
    m_syncEngine->state().add(changes);
}

void SyncManager::sync() {
    if (m_waitingToStart) {
        m_syncAskedBeforeStart = true;
        return;
    }
    if (!isEnabled()) {
        Log::info("Sync is disabled, skipping sync");
        return;
    }
    [[maybe_unused]] QCoro::Task<> task = performSync();
}

QCoro::Task<> SyncManager::performSync() {
    if (!isEnabled()) {
        co_return;
    }
    SyncEngine *const engine = m_syncEngine.get();
    // The options are named objects: g++ 12 destroys a temporary argument of an awaited
    // coroutine too early.
    Platform::Cloud::FetchChangesOptions fetchOptions;
    Platform::Cloud::SendChangesOptions sendOptions;
    Log::info("Syncing data...");
    try {
        co_await engine->fetchChanges(fetchOptions);
    } catch (const std::exception &) {
        m_fetchStatus = SyncStatus::failed(std::current_exception());
        updateSyncStatus();
    }
    try {
        co_await engine->sendChanges(std::move(sendOptions));
    } catch (const std::exception &) {
        m_sendStatus = SyncStatus::failed(std::current_exception());
        updateSyncStatus();
    }
    Log::info("Synced data completed");
}

void SyncManager::resetSyncState() {
    Log::info("Resetting sync manager");
    stateSerialization().set(std::nullopt);
    // The engine keeps running until the next launch; what it reports now would bring back
    // the state just forgotten.
    m_stateWasReset = true;
    m_fetchStatus = SyncStatus::idle();
    updateSyncStatus();
    m_sendStatus = SyncStatus::idle();
    updateSyncStatus();
    m_needsFullUpload.set(true);
    Log::info("Marked to upload all data");
}

void SyncManager::updateSyncStatus() {
    setSyncStatus(SyncStatus::combining(m_fetchStatus, m_sendStatus, Date::now()));
}

void SyncManager::setSyncStatus(SyncStatus status) {
    m_syncStatus = std::move(status);
    Log::info("Sync status updated to " + m_syncStatus.description());
    emit syncStatusChanged();
}

// ---- The engine's events ------------------------------------------------------------------------

QCoro::Task<> SyncManager::handleEvent(SyncEngineEvent event, SyncEngine &) {
    // Delivered on the main thread already, one at a time. What is held back is applied before
    // any other event: they see the store as if each report had been applied as it came.
    // A state update waits for it instead (see HeldWork::stateSerialization): applying held work
    // at every state update would make a long sync apply as often as the engine reports.
    if (!std::holds_alternative<Events::FetchedRecordZoneChanges>(event) &&
        !std::holds_alternative<Events::SentRecordZoneChanges>(event) &&
        !std::holds_alternative<Events::StateUpdate>(event)) {
        settleHeldWork();
    }
    if (auto *update = std::get_if<Events::StateUpdate>(&event)) {
        Log::info("Handling event: state update: " + Platform::Cloud::describe(event));
        if (m_stateWasReset) {
            Log::info("Not keeping the engine's state after the sync state was reset");
        } else if (m_held) {
            m_held->stateSerialization = std::move(update->stateSerialization);
        } else {
            m_stateSerialization.setLater(std::move(update->stateSerialization));
        }
    } else if (auto *change = std::get_if<Events::AccountChange>(&event)) {
        Log::info("Handling event: account change: " + Platform::Cloud::describe(*change));
        handleAccountChange(*change);
    } else if (auto *database = std::get_if<Events::FetchedDatabaseChanges>(&event)) {
        Log::info("Handling event: fetched database changes: " + count(database->deletions.size()) +
                  " deletions, " + count(database->modifications.size()) + " modifications");
        handleFetchedDatabaseChanges(*database);
    } else if (auto *zone = std::get_if<Events::FetchedRecordZoneChanges>(&event)) {
        Log::info("Handling event: fetched record zone changes: " + count(zone->deletions.size()) +
                  " deletions, " + count(zone->modifications.size()) + " modifications");
        if (localStore()) {
            hold(fetchedWork(std::move(*zone)));
        }
    } else if (auto *sent = std::get_if<Events::SentRecordZoneChanges>(&event)) {
        Log::info("Handling event: sent record zone changes: " + count(sent->savedRecords.size()) +
                  " saves, " + count(sent->deletedRecordIDs.size()) + " deletions");
        std::vector<CloudError> errors;
        if (isEnabled()) {
            hold(sentWork(std::move(*sent), errors));
        }
        // Every batch of the send counts: one that failed is not undone by a later clean one.
        if (!m_sendErrors) {
            m_sendErrors.emplace();
        }
        m_sendErrors->insert(m_sendErrors->end(), std::make_move_iterator(errors.begin()),
                             std::make_move_iterator(errors.end()));
    } else if (std::holds_alternative<Events::WillFetchChanges>(event)) {
        m_fetchStatus = SyncStatus::syncing();
        updateSyncStatus();
    } else if (std::holds_alternative<Events::DidFetchChanges>(event)) {
        Log::info("Handling event: did fetch changes");
        m_fetchStatus = SyncStatus::success(Date::now());
        updateSyncStatus();
    } else if (std::holds_alternative<Events::WillSendChanges>(event)) {
        Log::info("Handling event: will send changes");
        m_sendStatus = SyncStatus::syncing();
        updateSyncStatus();
        m_sendErrors.reset();
    } else if (std::holds_alternative<Events::DidSendChanges>(event)) {
        Log::info("Handling event: did send changes");
        didSendChanges();
    } else {
        // Sent database changes, and the start and end of each zone's fetch.
        Log::info("Handling event: Event");
    }
    co_return;
}

void SyncManager::didSendChanges() {
    if (m_sendErrors && !m_sendErrors->empty()) {
        m_sendStatus = SyncStatus::failed(std::make_exception_ptr(m_sendErrors->front()));
    } else {
        std::vector<PersistedRecordID> sent;
        if (LocalStore *store = localStore()) {
            for (const RecordID &recordID : store->allRecordIDs()) {
                sent.emplace_back(recordID);
            }
        }
        m_lastSentRecordIDs.setLater(std::move(sent));
        m_sendStatus = SyncStatus::success(Date::now());
    }
    updateSyncStatus();
}

void SyncManager::handleAccountChange(const Events::AccountChange &change) {
    using Type = Events::AccountChange::Type;
    switch (change.type) {
    case Type::signIn:
        Log::info("iCloud signed in - clearing etags and uploading local data");
        break;
    case Type::switchAccounts:
        Log::info("iCloud account switched - clearing etags and uploading to new account");
        break;
    case Type::signOut:
        Log::info("iCloud signed out - clearing etags, keeping local data");
        if (LocalStore *store = localStore()) {
            store->clearAllRecordData();
        }
        return;
    }
    if (LocalStore *store = localStore()) {
        store->clearAllRecordData();
    }
    m_needsFullUpload.set(true);
    Log::info("Marked to upload all data");
    triggerFullUploadIfNeeded();
}

void SyncManager::handleFetchedDatabaseChanges(const Events::FetchedDatabaseChanges &changes) {
    for (const auto &deletion : changes.deletions) {
        if (deletion.zoneID.zoneName != zoneName) {
            Log::info("Received deletion for an unknown zone: " +
                      Platform::Cloud::describe(deletion.zoneID));
            continue;
        }
        // Said before the data goes, so the log tells why the decisions disappeared.
        Log::info("Zone " + std::string(zoneName) +
                  " deleted, reason: " + Platform::Cloud::describe(deletion.reason));
        Log::info("remove_local_data_zone_deleted");
        if (LocalStore *store = localStore()) {
            store->clearUserData();
        }
    }
}

void SyncManager::handleFetchedRecordZoneChanges(const Events::FetchedRecordZoneChanges &changes) {
    if (localStore()) {
        StoreWork work = fetchedWork(changes);
        commit(work);
    }
}

SyncManager::StoreWork SyncManager::fetchedWork(Events::FetchedRecordZoneChanges changes) {
    StoreWork work;
    LocalStore::CloudChanges &applied = work.changes;
    applied.deletedRecordIDs.reserve(changes.deletions.size());
    std::vector<std::string> deletedTags;
    for (const auto &deletion : changes.deletions) {
        applied.deletedRecordIDs.push_back(deletion.recordID);
        if (deletion.recordType == Syncable<ZerezozuCore::Tag>::recordType) {
            deletedTags.push_back(deletion.recordID.recordName);
        }
    }
    rememberDeletedTags(std::move(deletedTags));
    // A record whose local model was deleted, with the deletion not sent yet, is not added back:
    // the deletion would then remove it from the account but not from this device.
    std::unordered_set<std::string_view> pendingDeletions;
    if (m_syncEngine) {
        for (const PendingRecordZoneChange &change :
             m_syncEngine->state().pendingRecordZoneChanges()) {
            if (change.kind == PendingRecordZoneChange::Kind::deleteRecord) {
                pendingDeletions.insert(change.recordID.recordName);
            }
        }
    }
    applied.records.reserve(changes.modifications.size());
    for (Record &record : changes.modifications) {
        if (!pendingDeletions.contains(record.recordID().recordName)) {
            applied.records.push_back(std::move(record));
        }
    }
    return work;
}

bool SyncManager::mayQueueAgain(const RecordID &recordID) const {
    // Queuing a save for a model deleted in the meantime would take the place of its pending
    // deletion, and the deletion would never reach the server.
    LocalStore *store = localStore();
    return !store || store->record(recordID).has_value();
}

std::vector<CloudError>
SyncManager::handleSentRecordZoneChanges(const Events::SentRecordZoneChanges &changes) {
    if (!isEnabled()) {
        Log::info("Sync is disabled, returning empty errors");
        return {};
    }
    std::vector<CloudError> errors;
    StoreWork work = sentWork(changes, errors);
    commit(work);
    return errors;
}

SyncManager::StoreWork SyncManager::sentWork(Events::SentRecordZoneChanges changes,
                                             std::vector<CloudError> &errors) {
    // The confirmations and what the walk of the failures asks of the store reach it as one
    // change, after the walk: the store's work for one record never depends on another's.
    StoreWork work;
    LocalStore::CloudChanges &applied = work.changes;
    applied.records = std::move(changes.savedRecords);
    applied.deletedRecordIDs = std::move(changes.deletedRecordIDs);
    applied.origin = LocalStore::RecordOrigin::sent;
    errors.reserve(changes.failedRecordSaves.size());
    // The failures the engine keeps pending are said once for the batch (the engine tries them
    // again after its back-off), naming the first and how many there were.
    const Events::SentRecordZoneChanges::FailedRecordSave *firstRetryable = nullptr;
    const Events::SentRecordZoneChanges::FailedRecordSave *firstUnknown = nullptr;
    std::size_t retryable = 0;
    std::size_t unknown = 0;
    for (const auto &failure : changes.failedRecordSaves) {
        const Record &record = failure.record;
        const RecordID &recordID = record.recordID();
        const CloudError &error = failure.error;
        errors.push_back(error);
        switch (error.code()) {
        case CloudError::Code::networkUnavailable:
        case CloudError::Code::networkFailure:
        case CloudError::Code::serviceUnavailable:
        case CloudError::Code::notAuthenticated:
        case CloudError::Code::operationCancelled:
        case CloudError::Code::zoneBusy:
            firstRetryable = firstRetryable ? firstRetryable : &failure;
            ++retryable;
            break;
        case CloudError::Code::unknownItem:
            work.queued.push_back(recordID);
            applied.clearedRecords.push_back(record);
            break;
        case CloudError::Code::serverRecordChanged:
            if (!error.serverRecord()) {
                Log::error("No server record for conflict", &error);
                break;
            }
            applied.records.push_back(*error.serverRecord());
            work.queued.push_back(recordID);
            break;
        case CloudError::Code::zoneNotFound:
            work.zoneSaves.push_back(PendingDatabaseChange::saveZone(recordID.zoneID));
            work.queued.push_back(recordID);
            applied.clearedRecords.push_back(record);
            break;
        default:
            firstUnknown = firstUnknown ? firstUnknown : &failure;
            ++unknown;
            break;
        }
    }
    const auto others = [](std::size_t failures) {
        return failures > 1 ? " and " + count(failures - 1) + " more" : std::string();
    };
    if (firstRetryable) {
        Log::info("Retryable error saving " +
                  Platform::Cloud::describe(firstRetryable->record.recordID()) + others(retryable) +
                  ": " + firstRetryable->error.what());
    }
    if (firstUnknown) {
        Log::warn("Unknown error saving record " +
                  Platform::Cloud::describe(firstUnknown->record.recordID()) + others(unknown) +
                  ": " + firstUnknown->error.what());
    }
    return work;
}

void SyncManager::commit(StoreWork &work) {
    std::vector<RecordID> again;
    if (LocalStore *store = localStore()) {
        work.changes.deletedTagIDs = m_deletedTagIDs.get();
        again = store->apply(work.changes);
        rememberDeletedTags();
    }
    if (m_syncEngine) {
        std::vector<PendingRecordZoneChange> recordSaves;
        recordSaves.reserve(work.queued.size());
        for (const RecordID &recordID : work.queued) {
            if (mayQueueAgain(recordID)) {
                recordSaves.push_back(PendingRecordZoneChange::saveRecord(recordID));
            }
        }
        m_syncEngine->state().add(work.zoneSaves);
        m_syncEngine->state().add(recordSaves);
    }
    queueAgain(again);
}

void SyncManager::hold(StoreWork work) {
    const LocalStore *store = localStore();
    const bool failuresToAnswer =
        !work.queued.empty() || !work.zoneSaves.empty() || !work.changes.clearedRecords.empty();
    if (!store || store->recordCount() < holdBackRecordCount || failuresToAnswer) {
        settleHeldWork();
        commit(work);
        return;
    }
    std::vector<std::string> names;
    names.reserve(work.changes.records.size() + work.changes.deletedRecordIDs.size());
    for (const Record &record : work.changes.records) {
        names.push_back(record.recordID().recordName);
    }
    for (const RecordID &recordID : work.changes.deletedRecordIDs) {
        names.push_back(recordID.recordName);
    }
    // Reports of the same kind about different records: applied together they do what they
    // would one after another.
    const bool apart = m_held && m_held->work.changes.origin == work.changes.origin &&
                       std::none_of(names.begin(), names.end(), [this](const std::string &name) {
                           return m_held->names.contains(name);
                       });
    if (m_held && !apart) {
        settleHeldWork();
    }
    if (!m_held) {
        m_held.emplace();
        m_held->work.changes.origin = work.changes.origin;
        m_held->since = std::chrono::steady_clock::now();
    }
    LocalStore::CloudChanges &held = m_held->work.changes;
    held.records.insert(held.records.end(), std::make_move_iterator(work.changes.records.begin()),
                        std::make_move_iterator(work.changes.records.end()));
    held.deletedRecordIDs.insert(held.deletedRecordIDs.end(),
                                 std::make_move_iterator(work.changes.deletedRecordIDs.begin()),
                                 std::make_move_iterator(work.changes.deletedRecordIDs.end()));
    m_held->names.insert(std::make_move_iterator(names.begin()),
                         std::make_move_iterator(names.end()));
    // At least twice the store's last write: a long sync then writes the store file at most half
    // the time, instead of one write after another.
    const std::chrono::steady_clock::duration window =
        std::clamp<std::chrono::steady_clock::duration>(
            std::max(holdBackTimePerApplyTime * m_lastHeldApply,
                     holdBackTimePerWriteTime * store->lastWriteTime()),
            holdBackTime, longestHoldBackTime);
    if (m_held->names.size() >=
            std::max(holdBackLimit, store->recordCount() / holdBackShareOfStore) ||
        std::chrono::steady_clock::now() - m_held->since >= window) {
        settleHeldWork();
    }
}

void SyncManager::settleHeldWork() {
    if (!m_held) {
        return;
    }
    auto work = std::make_shared<StoreWork>(std::move(m_held->work));
    std::optional<Json> stateSerialization = std::move(m_held->stateSerialization);
    m_held.reset();
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    commit(*work);
    m_lastHeldApply = std::chrono::steady_clock::now() - start;
    if (stateSerialization && !m_stateWasReset) {
        m_stateSerialization.setLater(std::move(*stateSerialization));
    }
    // Thousands of records: let go of on the pool, not on the main thread.
    QThreadPool::globalInstance()->start([work = std::move(work)]() mutable { work.reset(); });
}

std::optional<std::set<std::string>> SyncManager::fetchedZoneNames() const {
    return std::set<std::string>{SyncableRecords::zoneID().zoneName};
}

// ---- Record batches and the full upload ---------------------------------------------------------

QCoro::Task<std::optional<RecordZoneChangeBatch>>
SyncManager::nextRecordZoneChangeBatch(SendChangesContext context, SyncEngine &engine) {
    // Named, not a temporary: see performSync().
    std::function<std::optional<Record>(const RecordID &)> recordProvider =
        [this, &engine](const RecordID &recordID) -> std::optional<Record> {
        if (m_held && m_held->names.contains(recordID.recordName)) {
            settleHeldWork(); // the record goes with what the account said of it last
        }
        std::optional<Record> record;
        if (LocalStore *store = localStore()) {
            record = store->record(recordID);
        }
        if (!record) {
            // Gone: never ask for it again.
            engine.state().remove({PendingRecordZoneChange::saveRecord(recordID)});
        }
        return record;
    };
    std::optional<RecordZoneChangeBatch> batch = co_await RecordZoneChangeBatch::make(
        engine.state(), context.options.scope, std::move(recordProvider));
    Log::info("Sending changes via nextRecordZoneChangeBatch with " +
              count(batch ? batch->recordsToSave.size() : 0) + " saves and " +
              count(batch ? batch->recordIDsToDelete.size() : 0) + " deletions.");
    co_return batch;
}

void SyncManager::triggerFullUploadIfNeeded() {
    if (!m_needsFullUpload.get()) {
        Log::info("No full upload needed");
        return;
    }
    if (!localStore()) {
        Log::info("Deferring full upload because local store is not ready");
        return;
    }
    Log::info("Triggering full upload");
    m_needsFullUpload.set(false);
    uploadAllData();
}

void SyncManager::uploadAllData() {
    if (!isEnabled()) {
        Log::info("Sync is disabled, skipping upload all data");
        return;
    }
    LocalStore *store = localStore();
    if (!store) {
        Log::info("No record IDs to upload");
        return;
    }
    const std::vector<RecordID> recordIDs = store->allRecordIDs();
    Log::info("Uploading all data (" + count(recordIDs.size()) + " records)");
    m_syncEngine->state().add({PendingDatabaseChange::saveZone(SyncableRecords::zoneID())});
    m_syncEngine->state().add(saves(recordIDs));

    const std::vector<PersistedRecordID> lastSent = lastSentRecordIDs().get();
    if (lastSent.empty()) {
        return; // nothing was sent before, so nothing sent is gone
    }
    std::unordered_set<PersistedRecordID> current;
    for (const RecordID &recordID : recordIDs) {
        current.emplace(recordID);
    }
    std::vector<PendingRecordZoneChange> stale;
    for (const PersistedRecordID &sent : lastSent) {
        if (!current.contains(sent)) {
            stale.push_back(PendingRecordZoneChange::deleteRecord(sent.recordID()));
        }
    }
    m_syncEngine->state().add(stale);
}
