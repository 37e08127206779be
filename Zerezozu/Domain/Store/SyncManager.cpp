/*
 * Links a local store to a cloud sync engine: local edits become pending changes in the engine's
 * state, and the engine's reports become changes to the store. What is asked for between setup()
 * and start() is kept and replayed by start(). Fetched and sent reports are turned into a
 * CloudStoreWork, which hold() commits at once or gathers with others; commit() merges, queues the
 * resends and then installs. Fetch and send have a status each, combined into one for observers.
 * The engine state, the ids last sent and the deleted tags are stored so that a later launch can
 * go on from them.
 */
#include "Zerezozu/Domain/Store/SyncManager.h"

#include "Platform/Cloud/CloudAccounts.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Zerezozu/Domain/Store/CloudChangesMerge.h"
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

// The failures of one kind in a batch, said once for the batch (the engine tries those it keeps
// pending again after its back-off), naming the first and how many there were.
class FailureSummary {
public:
    // The prefix is kept as a view, so its text must outlive the summary; sentWork() passes
    // literals.
    FailureSummary(std::string_view prefix, bool warning)
        : m_prefix(prefix)
        , m_warning(warning) {}

    // Points at the first failure instead of copying it, so the list it comes from must stay alive
    // and unmoved until log() has run.
    void add(const Events::SentRecordZoneChanges::FailedRecordSave &failure) {
        m_first = m_first ? m_first : &failure;
        ++m_count;
    }

    // Three failures give the prefix, the first record, " and 2 more" and the first record's
    // error. One failure leaves the middle part out, and with none nothing is logged.
    void log() const {
        if (!m_first) {
            return;
        }
        const std::string more = m_count > 1 ? " and " + count(m_count - 1) + " more" : "";
        const std::string line = std::string(m_prefix) +
                                 Platform::Cloud::describe(m_first->record.recordID()) + more +
                                 ": " + m_first->error.what();
        m_warning ? Log::warn(line) : Log::info(line);
    }

private:
    std::string_view m_prefix;
    bool m_warning;
    const Events::SentRecordZoneChanges::FailedRecordSave *m_first = nullptr;
    std::size_t m_count = 0;
};

} // namespace

SyncManager::SyncStatus SyncManager::SyncStatus::success(Date date) {
    SyncStatus status(Kind::success);
    status.m_date = date;
    return status;
}

// An exception_ptr can only be read by rethrowing it, so that is done here while the pointer
// itself is kept beside the text. A null pointer, or something thrown that is not a
// std::exception, gets the text for "no exception given".
SyncManager::SyncStatus SyncManager::SyncStatus::failed(std::exception_ptr error) {
    SyncStatus status(Kind::failed);
    status.m_error = error;
    // Described once, here: the printed form is wanted on every status change.
    try {
        // Rethrowing a null exception_ptr is undefined, so null goes round it.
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

// The order of the tests is the priority: a half that is syncing wins, then a failed fetch, then a
// failed send. With the fetch failed and the send syncing the result is syncing; once that send
// succeeds it becomes the fetch's failure.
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
    // At least one half has succeeded here and neither is busy or failed, so success beside idle
    // is success too. The date is the moment of combining, not the one either half carries.
    return success(now);
}

// The returned function captures the scheduler as a bare pointer and passes it to the engine, so
// the scheduler must still exist when the factory is called.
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

// No engine is built here. It comes from the factory in start(), after setup() has supplied the
// store.
SyncManager::SyncManager(Platform::UserDefaults userDefaults, EngineFactory engineFactory,
                         QObject *parent)
    : QObject(parent)
    , m_savedState(userDefaults)
    , m_deletedTagIDs(std::string(deletedTagIDsKey), {}, userDefaults)
    , m_engineFactory(std::move(engineFactory)) {}

SyncManager::~SyncManager() = default;

// Must come before start(). It takes the store without owning it and deals with a lost store file
// before an engine exists, so the engine starts from the corrected state. With sync disabled it
// returns before m_waitingToStart is set: a later start() then does nothing, and queued changes
// are skipped instead of kept.
void SyncManager::setup(LocalStore *localStore, bool isSyncEnabled, bool startNow) {
    Log::info(std::string("Setting up, isSyncEnabled: ") + (isSyncEnabled ? "true" : "false"));
    m_localStore = localStore;
    m_localStoreObject = dynamic_cast<QObject *>(localStore);
    m_isSyncEnabled = isSyncEnabled;
    m_savedState.attach([this] { return this->localStore(); });
    const LocalStore::LoadOutcome loaded =
        localStore ? localStore->loadOutcome() : LocalStore::LoadOutcome();
    // Also with sync off now: a later launch with it on must not take the empty list for what
    // the account should hold.
    if (loaded.lostStoredData) {
        forgetWhatWasSynced("The store file could not be read");
    } else if (loaded.storeFileMissing &&
               (m_savedState.engineState() || !m_savedState.lastSentRecordIDs().empty())) {
        // A missing file is a loss only if something was synced before, which an engine state or a
        // list of sent ids shows. On a first launch there is neither, and nothing has to be
        // forgotten.
        forgetWhatWasSynced("The store file is gone");
    }
    if (!isSyncEnabled) {
        return;
    }
    m_waitingToStart = true;
    if (startNow) {
        start();
    }
}

// Works once per setup(). The flag is cleared before the rest because queue() and sync(), called
// further down, would otherwise put their work back on the waiting list.
void SyncManager::start() {
    if (!m_waitingToStart) {
        return;
    }
    m_waitingToStart = false;
    // The engine has to exist before the lines below, since addPending() drops changes without
    // one. It resumes from the stored state if there is any and reports to this object.
    m_syncEngine = m_engineFactory(m_savedState.engineState(), *this);
    triggerFullUploadIfNeeded();
    if (const LocalStore *store = localStore()) {
        const std::vector<RecordID> renamed = store->loadOutcome().renamedRecordIDs;
        if (!renamed.empty()) {
            queueSavedRecordIDs(renamed);
        }
    }
    // Comes after the full upload on purpose: a save queued later takes the place of a pending
    // deletion, so an upload added last could cancel a deletion asked for before the start.
    if (!m_queuedBeforeStart.empty()) {
        addPending(std::exchange(m_queuedBeforeStart, {}));
    }
    // However often sync() was called while waiting, one sync follows, and it comes last so that
    // it finds the changes queued above.
    if (std::exchange(m_syncAskedBeforeStart, false)) {
        sync();
    }
}

void SyncManager::forgetWhatWasSynced(std::string_view why) {
    Log::warn(std::string(why) + ": everything is fetched from the cloud again, and nothing is "
                                 "deleted there for want of it here");
    ++m_lastSentAsked; // an answer on its way is of before
    // With this list empty, uploadAllData() has nothing to compare the store with and queues no
    // deletions. If it stayed, an empty store would look as if the records sent before had been
    // deleted here.
    m_savedState.forgetLastSentRecordIDs();
    if (const std::optional<Json> stored = m_savedState.engineState()) {
        // The pending changes and the account stay; only what was fetched is forgotten.
        Platform::Cloud::SyncEngineState state =
            Platform::Cloud::SyncEngineState::fromSerialization(*stored);
        state.setDatabaseToken(0);
        state.forgetZone(std::string(zoneName));
        m_savedState.setEngineState(state.serialization());
    }
}

// Does nothing without an engine or when both lists are empty. The engine's state takes the
// changes first, and the saved state is then given the same lists with the account and the
// generation reached by adding them. The move therefore has to stay in the last call.
void SyncManager::addPending(std::vector<PendingRecordZoneChange> recordChanges,
                             std::vector<PendingDatabaseChange> databaseChanges) {
    if (!m_syncEngine || (recordChanges.empty() && databaseChanges.empty())) {
        return;
    }
    Platform::Cloud::SyncEngineState &state = m_syncEngine->state();
    state.add(databaseChanges);
    state.add(recordChanges);
    // After a reset the running engine still gets the changes, but they are not stored, as that
    // would bring back part of the forgotten state. The full upload marked by resetSyncState()
    // makes up for them.
    if (!m_stateWasReset) {
        m_savedState.queued(std::move(recordChanges), std::move(databaseChanges),
                            m_syncEngine->accountID(), state.generation());
    }
}

// Joins the given ids with those the store noted as removed and adds the unknown ones at the end
// of the stored list, so the list has its oldest ids first. Called without ids, it just collects
// from the store.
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
        // insert() reports false for an id already in the list or met twice in `more`, so
        // duplicates are neither added nor moved to the end.
        if (known.insert(id).second) {
            remembered.push_back(std::move(id));
            added = true;
        }
    }
    // With nothing new the defaults are not written.
    if (!added) {
        return;
    }
    // The oldest ids go. Were the limit 3, a list A B C D would lose the range from its start to
    // three before its end, leaving B C D.
    if (remembered.size() > rememberedDeletedTagCount) {
        remembered.erase(remembered.begin(),
                         remembered.end() - static_cast<std::ptrdiff_t>(rememberedDeletedTagCount));
    }
    m_deletedTagIDs.set(remembered);
}

// Without a store nothing is forgotten, because there is no way to tell which tags are back.
void SyncManager::forgetReturnedTags() {
    const LocalStore *store = localStore();
    std::vector<std::string> remembered = m_deletedTagIDs.get();
    if (!store || remembered.empty()) {
        return;
    }
    // A tag that is back (restored, imported, fetched again) is no longer deleted: the decisions
    // that name it keep it.
    const auto held = [store](const std::string &id) {
        return store->record(SyncableRecords::recordID(id)).has_value();
    };
    // Written back only when something was erased, so the usual call costs no write.
    if (std::erase_if(remembered, held) > 0) {
        m_deletedTagIDs.set(remembered);
    }
}

void SyncManager::queueAgain(const std::vector<RecordID> &recordIDs) {
    if (recordIDs.empty() || !m_syncEngine) {
        return;
    }
    Log::info("Sending " + count(recordIDs.size()) +
              " decisions again without the deleted tags they named");
    addPending(saves(recordIDs));
}

// False between setup() and start() as well, since the engine is not built yet. queue() and sync()
// therefore test m_waitingToStart first; the other way round they would drop what should wait.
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
    forgetReturnedTags(); // a tag saved again is no longer deleted
}

void SyncManager::queueDeletedRecordIDs(const std::vector<RecordID> &recordIDs) {
    // Done before queue(), which may return early: tags removed while sync is off or not started
    // are remembered all the same.
    rememberDeletedTags();
    std::vector<PendingRecordZoneChange> changes;
    for (const RecordID &recordID : recordIDs) {
        changes.push_back(PendingRecordZoneChange::deleteRecord(recordID));
    }
    queue(std::move(changes), "Sync is disabled, skipping queue deletions",
          "Queues " + count(recordIDs.size()) + " deletion to the sync state");
}

// A change ends in one of three ways: kept until start(), dropped with the `skipped` text logged,
// or added to the engine with the `queued` text logged. Those kept for start() are in memory alone
// until then.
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
    addPending(std::move(changes));
}

void SyncManager::sync() {
    if (m_waitingToStart) {
        // Just a flag, because start() has to queue the waiting changes before a sync is of use.
        m_syncAskedBeforeStart = true;
        return;
    }
    if (!isEnabled()) {
        Log::info("Sync is disabled, skipping sync");
        return;
    }
    // A QCoro task starts at once and runs on after its handle is gone, so sync() returns at the
    // first suspension and the outcome reaches observers through the status.
    [[maybe_unused]] QCoro::Task<> task = performSync();
}

// Fetches first and sends second. An exception from either call is turned into that half's failed
// status here, while failures of single records arrive as events and are gathered in m_sendErrors.
QCoro::Task<> SyncManager::performSync() {
    if (!isEnabled()) {
        co_return;
    }
    // This pointer is used across both awaits, so m_syncEngine must not be replaced or destroyed
    // until they are done.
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
        // Has its own try block, so local changes are still sent when the fetch has failed. The
        // fetch's failure stays in m_fetchStatus and shows again once the send is over.
        co_await engine->sendChanges(std::move(sendOptions));
    } catch (const std::exception &) {
        m_sendStatus = SyncStatus::failed(std::current_exception());
        updateSyncStatus();
    }
    Log::info("Synced data completed");
}

// Forgets the stored engine state but neither the local data nor the ids last sent. Those ids are
// needed by the coming full upload to find what was deleted here.
void SyncManager::resetSyncState() {
    Log::info("Resetting sync manager");
    m_savedState.forgetEngineState();
    // The engine keeps running until the next launch; what it reports now would bring back
    // the state just forgotten.
    m_stateWasReset = true;
    m_fetchStatus = SyncStatus::idle();
    // Published between the two changes, so observers can briefly see a mixture: with the send at
    // success, the idle fetch gives success first, and idle follows with the second update.
    updateSyncStatus();
    m_sendStatus = SyncStatus::idle();
    updateSyncStatus();
    // A mark, not an upload. The next start() builds an engine without the old state and then
    // finds the mark.
    m_savedState.setNeedsFullUpload(true);
    Log::info("Marked to upload all data");
}

// Held work is applied first because the engine's state already counts those reports as received.
// Stored ahead of them, it would keep a later launch from asking for them again if the process
// ended in between.
void SyncManager::saveStateNow() {
    settleHeldWork();
    if (!m_syncEngine || m_stateWasReset) {
        return;
    }
    const Platform::Cloud::SyncEngineState &state = m_syncEngine->state();
    m_savedState.stateReported(state.serialization(), state.generation());
}

void SyncManager::updateSyncStatus() {
    setSyncStatus(SyncStatus::combining(m_fetchStatus, m_sendStatus, Date::now()));
}

// Emits even if the new status equals the old one, so observers must cope with repeats.
void SyncManager::setSyncStatus(SyncStatus status) {
    m_syncStatus = std::move(status);
    Log::info("Sync status updated to " + m_syncStatus.description());
    emit syncStatusChanged();
}

// ---- The engine's events ------------------------------------------------------------------------

QCoro::Task<> SyncManager::handleEvent(SyncEngineEvent event, SyncEngine &) {
    // Delivered on the main thread already, one at a time. What is held back is applied before
    // any other event: they see the store as if each report had been applied as it came.
    // A state update waits for it instead (HeldCloudWork::holdState): applying held work at
    // every state update would make a long sync apply as often as the engine reports.
    if (auto *update = std::get_if<Events::StateUpdate>(&event)) {
        Log::info("Handling event: state update: " + Platform::Cloud::describe(event));
        handleStateUpdate(*update);
    } else if (auto *zone = std::get_if<Events::FetchedRecordZoneChanges>(&event)) {
        handleFetchedRecordZoneEvent(*zone);
    } else if (auto *sent = std::get_if<Events::SentRecordZoneChanges>(&event)) {
        handleSentRecordZoneEvent(*sent);
    } else {
        settleHeldWork();
        handleStatusEvent(event);
    }
    co_return;
}

void SyncManager::handleStateUpdate(Events::StateUpdate &update) {
    if (m_stateWasReset) {
        Log::info("Not keeping the engine's state after the sync state was reset");
    } else if (!m_held.empty()) {
        // The state goes along with the work it covers, and settleHeldWork() passes it on once
        // that work is in the store.
        m_held.holdState(std::move(update.stateSerialization), update.generation);
    } else {
        m_savedState.stateReported(std::move(update.stateSerialization), update.generation);
    }
}

void SyncManager::handleFetchedRecordZoneEvent(Events::FetchedRecordZoneChanges &changes) {
    Log::info("Handling event: fetched record zone changes: " + count(changes.deletions.size()) +
              " deletions, " + count(changes.modifications.size()) + " modifications");
    if (localStore()) {
        // The event is moved from, which spares copying its records; the counts for the log have
        // to be taken before this line.
        hold(fetchedWork(std::move(changes)));
    }
}

void SyncManager::handleSentRecordZoneEvent(Events::SentRecordZoneChanges &sent) {
    Log::info("Handling event: sent record zone changes: " + count(sent.savedRecords.size()) +
              " saves, " + count(sent.deletedRecordIDs.size()) + " deletions");
    // Filled while the work is being built, not when it is committed: the work may be held back,
    // but the errors must be known by the time the send ends.
    std::vector<CloudError> errors;
    if (isEnabled()) {
        hold(sentWork(std::move(sent), errors));
    }
    // Every batch of the send counts: one that failed is not undone by a later clean one.
    if (!m_sendErrors) {
        m_sendErrors.emplace();
    }
    // The list grows from one WillSendChanges to the next. A batch with two failures followed by a
    // clean one leaves two errors, and the whole send is reported as failed.
    m_sendErrors->insert(m_sendErrors->end(), std::make_move_iterator(errors.begin()),
                         std::make_move_iterator(errors.end()));
}

void SyncManager::handleStatusEvent(const SyncEngineEvent &event) {
    if (const auto *change = std::get_if<Events::AccountChange>(&event)) {
        Log::info("Handling event: account change: " + Platform::Cloud::describe(*change));
        handleAccountChange(*change);
    } else if (const auto *database = std::get_if<Events::FetchedDatabaseChanges>(&event)) {
        Log::info("Handling event: fetched database changes: " + count(database->deletions.size()) +
                  " deletions, " + count(database->modifications.size()) + " modifications");
        handleFetchedDatabaseChanges(*database);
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
        // Starts a new tally. didSendChanges() treats an absent list like an empty one, so a send
        // that reports no batch counts as a success.
        m_sendErrors.reset();
    } else if (std::holds_alternative<Events::DidSendChanges>(event)) {
        Log::info("Handling event: did send changes");
        didSendChanges();
    } else {
        // Sent database changes, and the start and end of each zone's fetch.
        Log::info("Handling event: Event");
    }
}

// One failed save makes the whole send failed, and the first error stands for the rest. The list
// of sent ids is renewed after a clean send only; after a failed one the previous list stays the
// basis for finding deletions.
void SyncManager::didSendChanges() {
    if (m_sendErrors && !m_sendErrors->empty()) {
        m_sendStatus = SyncStatus::failed(std::make_exception_ptr(m_sendErrors->front()));
    } else {
        keepLastSentRecordIDs();
        m_sendStatus = SyncStatus::success(Date::now());
    }
    updateSyncStatus();
}

// Takes the ids the store holds at the end of a clean send as what the account now has. The answer
// may come later, so each request gets a number and an outdated answer is dropped: if request 4 is
// answered after request 5 was made, 4 no longer matches and the list is left alone.
void SyncManager::keepLastSentRecordIDs() {
    const std::uint64_t asked = ++m_lastSentAsked;
    LocalStore *store = localStore();
    if (!store) {
        // The counter has already moved on, so an answer still under way cannot refill the list
        // emptied here.
        m_savedState.setLastSentRecordIDs({});
        return;
    }
    // A set of ids, whatever their order; a large store makes them beside the main thread.
    store->recordIDsInStoredOrderLater(
        [self = QPointer<SyncManager>(this), asked](std::vector<RecordID> held) {
            if (!self || asked != self->m_lastSentAsked) {
                return;
            }
            std::vector<PersistedRecordID> sent;
            sent.reserve(held.size());
            for (RecordID &recordID : held) {
                sent.emplace_back(std::move(recordID));
            }
            self->m_savedState.setLastSentRecordIDs(std::move(sent));
        });
}

// Signing in and switching accounts share the code below the switch: clear the records' cloud
// data, then upload everything. Signing out returns from inside the switch, after the clearing,
// because there is no account to upload to.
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
        // Has to precede the upload, or the records would go to the new account with etags they
        // got from an earlier one.
        store->clearAllRecordData();
    }
    // Set before the upload is tried, so that the mark remains for a later start if the upload has
    // to be put off.
    m_savedState.setNeedsFullUpload(true);
    Log::info("Marked to upload all data");
    triggerFullUploadIfNeeded();
}

void SyncManager::handleFetchedDatabaseChanges(const Events::FetchedDatabaseChanges &changes) {
    for (const auto &deletion : changes.deletions) {
        // Only the app's own zone matters: the deletion of another zone is logged and leaves the
        // local data alone.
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
            // Deleting the zone in the cloud removes the user's data here as well; nothing is
            // queued to upload it again.
            store->clearUserData();
        }
    }
}

// Builds the same work as the event handler but commits it at once, without going through hold().
void SyncManager::handleFetchedRecordZoneChanges(const Events::FetchedRecordZoneChanges &changes) {
    if (localStore()) {
        CloudStoreWork work = fetchedWork(changes);
        commit(work);
    }
}

// Turns a fetch into work for the store without changing the store's records yet. It takes the
// event by value so that a caller finished with it can move it in and have the records passed on
// uncopied.
CloudStoreWork SyncManager::fetchedWork(Events::FetchedRecordZoneChanges changes) {
    CloudStoreWork work;
    LocalStore::CloudChanges &applied = work.changes;
    applied.deletedRecordIDs.reserve(changes.deletions.size());
    std::vector<std::string> deletedTags;
    for (const auto &deletion : changes.deletions) {
        applied.deletedRecordIDs.push_back(deletion.recordID);
        if (deletion.recordType == Syncable<ZerezozuCore::Tag>::recordType) {
            deletedTags.push_back(deletion.recordID.recordName);
        }
    }
    // Remembered now even if the work is held afterwards. commit() reads the stored list when it
    // merges, so decisions that name these tags are dealt with in the same merge.
    rememberDeletedTags(std::move(deletedTags));
    // A record whose local model was deleted, with the deletion not sent yet, is not added back:
    // the deletion would then remove it from the account but not from this device.
    const auto deletionPending = [this](const Record &record) {
        return m_syncEngine && m_syncEngine->state().hasPendingRecordZoneChange(
                                   PendingRecordZoneChange::deleteRecord(record.recordID()));
    };
    applied.records.reserve(changes.modifications.size());
    for (Record &record : changes.modifications) {
        if (!deletionPending(record)) {
            applied.records.push_back(std::move(record));
        }
    }
    return work;
}

// commit() asks this for each record that a failed save wants to send again.
bool SyncManager::mayQueueAgain(const RecordID &recordID) const {
    // Queuing a save for a model deleted in the meantime would take the place of its pending
    // deletion, and the deletion would never reach the server.
    LocalStore *store = localStore();
    // Without a store nothing shows that the model was deleted, so the save is allowed.
    return !store || store->record(recordID).has_value();
}

// The direct counterpart of the sent event: it commits without holding and returns the errors
// instead of adding them to m_sendErrors.
std::vector<CloudError>
SyncManager::handleSentRecordZoneChanges(const Events::SentRecordZoneChanges &changes) {
    if (!isEnabled()) {
        Log::info("Sync is disabled, returning empty errors");
        return {};
    }
    std::vector<CloudError> errors;
    CloudStoreWork work = sentWork(changes, errors);
    commit(work);
    return errors;
}

// Sorts the failed saves by what can be done about them. Temporary failures are logged and left to
// the engine, a missing record or zone leads to a fresh save, a conflict takes in the server's
// record and saves again, and other codes are logged as warnings.
CloudStoreWork SyncManager::sentWork(Events::SentRecordZoneChanges changes,
                                     std::vector<CloudError> &errors) {
    // The confirmations and what the walk of the failures asks of the store reach it as one
    // change, after the walk: the store's work for one record never depends on another's.
    CloudStoreWork work;
    LocalStore::CloudChanges &applied = work.changes;
    applied.records = std::move(changes.savedRecords);
    applied.deletedRecordIDs = std::move(changes.deletedRecordIDs);
    applied.origin = LocalStore::RecordOrigin::sent;
    errors.reserve(changes.failedRecordSaves.size());
    FailureSummary retryable("Retryable error saving ", false);
    FailureSummary unknown("Unknown error saving record ", true);
    for (const auto &failure : changes.failedRecordSaves) {
        const Record &record = failure.record;
        const RecordID &recordID = record.recordID();
        const CloudError &error = failure.error;
        // Noted before the switch, so a conflict or a missing zone makes the send count as failed
        // even though its record is queued again.
        errors.push_back(error);
        switch (error.code()) {
        case CloudError::Code::networkUnavailable:
        case CloudError::Code::networkFailure:
        case CloudError::Code::serviceUnavailable:
        case CloudError::Code::notAuthenticated:
        case CloudError::Code::operationCancelled:
        case CloudError::Code::zoneBusy:
            retryable.add(failure);
            break;
        case CloudError::Code::unknownItem:
            // The server does not know the record, so the next save must go out as a new one. For
            // that the data tying it to the server's copy is cleared along with the queueing.
            work.queued.push_back(recordID);
            applied.clearedRecords.push_back(record);
            break;
        case CloudError::Code::serverRecordChanged:
            if (!error.serverRecord()) {
                Log::error("No server record for conflict", &error);
                break;
            }
            // The server's version goes through the same merge as the confirmed records, and the
            // save queued next sends the merged result. Without it the resend would run into the
            // same conflict.
            applied.records.push_back(*error.serverRecord());
            work.queued.push_back(recordID);
            break;
        case CloudError::Code::zoneNotFound:
            // The record cannot be saved until its zone exists, so the zone is queued as a
            // database change beside it. What the record kept from the lost zone is cleared, as
            // for an unknown item.
            work.zoneSaves.push_back(PendingDatabaseChange::saveZone(recordID.zoneID));
            work.queued.push_back(recordID);
            applied.clearedRecords.push_back(record);
            break;
        default:
            unknown.add(failure);
            break;
        }
    }
    // The summaries point into changes.failedRecordSaves, which is why that list is not moved from
    // above and why they have to log before this function returns.
    retryable.log();
    unknown.log();
    return work;
}

// Works in two stages so that the queueing fits in between: merge() computes the result and names
// the decisions to resend, and install() puts it into the store. Without a store the saves are
// still queued; without an engine the merge is still installed.
void SyncManager::commit(CloudStoreWork &work) {
    LocalStore *store = localStore();
    std::optional<CloudChangesMerge> merged;
    if (store) {
        // Read at the moment of merging, so tags remembered while the work was held count too.
        work.changes.deletedTagIDs = m_deletedTagIDs.get();
        merged = store->merge(work.changes);
    }
    // Queued before the store change that asks for it: a pending save is then kept no later
    // than the change (a model without its system fields, a decision without a deleted tag)
    // reaches the store file.
    if (m_syncEngine) {
        std::vector<PendingRecordZoneChange> recordSaves;
        recordSaves.reserve(work.queued.size());
        for (const RecordID &recordID : work.queued) {
            if (mayQueueAgain(recordID)) {
                recordSaves.push_back(PendingRecordZoneChange::saveRecord(recordID));
            }
        }
        addPending(std::move(recordSaves), std::move(work.zoneSaves));
        if (merged) {
            queueAgain(merged->resend);
        }
    }
    if (store) {
        // `merged` is filled whenever there is a store, and `store` has not changed since, so it
        // holds a value here.
        store->install(std::move(*merged));
        // First the tags this change removed join the list, then those it brought back leave it.
        // Both calls need the store as it is after install().
        rememberDeletedTags();
        forgetReturnedTags();
    }
}

// Holding back is for large stores. With a small one, or when the work answers failures whose
// resends should not wait, what is held is settled first and the new work is committed after it,
// which keeps the reports in the order they came.
void SyncManager::hold(CloudStoreWork work) {
    const LocalStore *store = localStore();
    if (!store || store->recordCount() < holdBackRecordCount || work.answersFailures()) {
        settleHeldWork();
        commit(work);
        return;
    }
    if (!m_held.canJoin(work)) {
        // Work that cannot be joined to the held batch starts a new one, after the old batch has
        // been applied.
        settleHeldWork();
    }
    // One reading of the clock serves both add() and isDue(), so the two judge the same moment.
    const auto now = HeldCloudWork::Clock::now();
    m_held.add(std::move(work), now);
    if (m_held.isDue(store->lastWriteTime(), now)) {
        settleHeldWork();
    }
}

void SyncManager::settleHeldWork() {
    if (m_held.empty()) {
        return;
    }
    // Shared because QThreadPool takes a std::function, which must be copyable. This is the sole
    // owner and is moved into the last lambda, so the records are freed on the pool thread.
    auto taken = std::make_shared<HeldCloudWork::Taken>(m_held.take());
    const auto start = HeldCloudWork::Clock::now();
    commit(taken->work);
    // Measures commit() alone, before the state is passed on.
    m_held.appliedIn(HeldCloudWork::Clock::now() - start);
    // The state follows the commit it depends on. A reset may have come while the work was held,
    // and then the work is applied but the state is dropped.
    if (taken->state && !m_stateWasReset) {
        m_savedState.stateReported(std::move(taken->state->serialization),
                                   taken->state->generation);
    }
    // Thousands of records: let go of on the pool, not on the main thread.
    QThreadPool::globalInstance()->start([taken = std::move(taken)]() mutable { taken.reset(); });
}

std::optional<std::set<std::string>> SyncManager::fetchedZoneNames() const {
    return std::set<std::string>{SyncableRecords::zoneID().zoneName};
}

// ---- Record batches and the full upload ---------------------------------------------------------

QCoro::Task<std::optional<RecordZoneChangeBatch>>
SyncManager::nextRecordZoneChangeBatch(SendChangesContext context, SyncEngine &engine) {
    using Lookup = RecordZoneChangeBatch::Lookup;
    // Named, not a temporary: see performSync().
    std::function<Lookup(const RecordID &)> lookUp = [this](const RecordID &recordID) {
        if (m_held.touches(recordID.recordName)) {
            settleHeldWork(); // the record goes with what the account said of it last
        }
        // The record is read when the batch is built, not when its save was queued, so edits made
        // in between go out with their latest values.
        LocalStore *store = localStore();
        std::optional<Record> record = store ? store->record(recordID) : std::nullopt;
        return record ? Lookup::found(std::move(*record)) : Lookup::goneForGood();
    };
    std::optional<RecordZoneChangeBatch> batch = co_await RecordZoneChangeBatch::next(
        engine.state(), context.options.scope, std::move(lookUp));
    // An absent batch is logged as 0 saves and 0 deletions.
    Log::info("Sending changes via nextRecordZoneChangeBatch with " +
              count(batch ? batch->recordsToSave.size() : 0) + " saves and " +
              count(batch ? batch->recordIDsToDelete.size() : 0) + " deletions.");
    co_return batch;
}

// Called from start() and after an account change. If there is no store the mark stays set, so a
// later call can still do the upload.
void SyncManager::triggerFullUploadIfNeeded() {
    if (!m_savedState.needsFullUpload()) {
        Log::info("No full upload needed");
        return;
    }
    if (!localStore()) {
        Log::info("Deferring full upload because local store is not ready");
        return;
    }
    Log::info("Triggering full upload");
    // Comes before the generation is read below, so that generation already includes the saves
    // added here.
    uploadAllData();
    // Stored as done only with a state that holds the upload's saves: a process killed before
    // then uploads again.
    m_savedState.setNeedsFullUpload(false, m_syncEngine ? m_syncEngine->state().generation() : 0);
}

// Queues a save for each record in the store, then looks for records that were sent before but are
// gone now. Those deletions may be unknown to the engine, because a reset forgets its pending
// changes.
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
    // The zone is saved along with the records, as an account that is new to the app does not have
    // it yet.
    addPending(saves(recordIDs), {PendingDatabaseChange::saveZone(SyncableRecords::zoneID())});

    const std::vector<PersistedRecordID> lastSent = m_savedState.lastSentRecordIDs();
    if (lastSent.empty()) {
        return; // nothing was sent before, so nothing sent is gone
    }
    std::unordered_set<PersistedRecordID> current;
    for (const RecordID &recordID : recordIDs) {
        current.emplace(recordID);
    }
    std::vector<PendingRecordZoneChange> stale;
    // If A, B and C were sent last and the store now holds A, C and D, the saves above cover A, C
    // and D, and this loop adds one deletion, for B.
    for (const PersistedRecordID &sent : lastSent) {
        if (!current.contains(sent)) {
            stale.push_back(PendingRecordZoneChange::deleteRecord(sent.recordID()));
        }
    }
    addPending(std::move(stale));
}
