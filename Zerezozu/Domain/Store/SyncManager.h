#pragma once

#include "Platform/Cloud/CloudError.h"
#include "Platform/Cloud/RecordID.h"
#include "Platform/Cloud/SyncEngine.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Extensions/UserDefaults+Utils.h"
#include "Zerezozu/Domain/Store/HeldCloudWork.h"
#include "Zerezozu/Domain/Store/LocalStore.h"
#include "Zerezozu/Domain/Store/PersistedRecordID.h"
#include "Zerezozu/Domain/Store/SyncStateStorage.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/JsonCoding.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// Keeps the user's decisions and tags in step with the user's private cloud database. It owns
// the sync engine, made at its start when sync is switched on, keeps the engine's state between
// launches, takes the record ids the store's effects hand it and queues them as pending saves
// and deletions, runs a fetch-then-send on demand and publishes one overall status for the sync
// screen. As the engine's delegate it applies what the engine fetched and sent to the store,
// builds the record batches to send, uploads everything after a first start, a reset or an
// account change, and answers each failed record save by its error code.
//
// It reaches the user data only through LocalStore, held weakly. Main thread only.
class SyncManager final : public QObject, public Platform::Cloud::SyncEngineDelegate {
    Q_OBJECT

public:
    // The overall status of sync, and of its fetch and send halves.
    class SyncStatus {
    public:
        enum class Kind {
            idle,    // nothing has run since creation or the last reset
            syncing, // a fetch or a send is under way
            success, // the last activity ended well, at `date`
            failed,  // the last activity failed with `error`
        };

        static SyncStatus idle() { return SyncStatus(Kind::idle); }
        static SyncStatus syncing() { return SyncStatus(Kind::syncing); }
        static SyncStatus success(ZerezozuCore::Date date);
        static SyncStatus failed(std::exception_ptr error);

        Kind kind() const { return m_kind; }
        // For success.
        std::optional<ZerezozuCore::Date> date() const { return m_date; }
        // For failed.
        std::exception_ptr error() const { return m_error; }

        // "idle", "syncing", "success(2024-05-01 12:00:00 +0000)" or "failed(<the error>)".
        std::string description() const;

        // The overall status from its two halves, `now` being the moment of working it out: a
        // send under way outweighs everything, a failed fetch outweighs a failed send, and a
        // success carries `now`, not the date of either half.
        static SyncStatus combining(const SyncStatus &fetch, const SyncStatus &send,
                                    ZerezozuCore::Date now);

    private:
        explicit SyncStatus(Kind kind)
            : m_kind(kind) {}

        Kind m_kind;
        std::optional<ZerezozuCore::Date> m_date;
        std::exception_ptr m_error;
        std::string m_errorDescription;
    };

    static constexpr std::string_view containerIdentifier = "iCloud.com.larkfen.zerezozu";
    static constexpr std::string_view zoneName = "Zerezozu";
    static constexpr std::string_view stateSerializationKey =
        SyncStateStorage::stateSerializationKey;
    static constexpr std::string_view needsFullUploadKey = SyncStateStorage::needsFullUploadKey;
    static constexpr std::string_view lastSentRecordIDsKey = SyncStateStorage::lastSentRecordIDsKey;
    static constexpr std::string_view deletedTagIDsKey =
        "com.larkfen.zerezozu.syncengine.deleted_tag_ids";
    // How many deleted tags are remembered; the oldest are forgotten first.
    static constexpr std::size_t rememberedDeletedTagCount = 1000;

    // Makes the engine at the start, from the stored state, with the manager as its delegate.
    using EngineFactory = std::function<std::unique_ptr<Platform::Cloud::SyncEngine>(
        std::optional<ZerezozuCore::Json> stateSerialization,
        Platform::Cloud::SyncEngineDelegate &delegate)>;

    // The engine over the simulated cloud at StorageLocations::cloudRootFolder(), on
    // `scheduler` (none: the main one), syncing by itself when `automatically`; on the first
    // start it makes the local account there.
    static EngineFactory liveEngineFactory(ZerezozuCore::Scheduler *scheduler = nullptr,
                                           bool automatically = true);

    // Binds the persisted values to their keys in `userDefaults`; reads and starts nothing.
    explicit SyncManager(Platform::UserDefaults userDefaults = Platform::UserDefaults::standard(),
                         EngineFactory engineFactory = liveEngineFactory(),
                         QObject *parent = nullptr);
    ~SyncManager() override;

    // Once per launch, after the store has loaded: keeps the store (weakly) and the preference's
    // sync switch, and with the switch on starts (see start()) at once or, when not
    // `startNow`, at start(). A change of the switch takes effect at the next launch.
    void setup(LocalStore *localStore, bool isSyncEnabled, bool startNow = true);
    // Makes the engine, uploads everything when asked to, and hands it the changes queued and
    // the sync asked for since setup(). Does nothing with sync off or once started.
    void start();

    // Pending saves and deletions for the engine, in the given order; kept for it until start().
    void queueSavedRecordIDs(const std::vector<Platform::Cloud::RecordID> &recordIDs);
    void queueDeletedRecordIDs(const std::vector<Platform::Cloud::RecordID> &recordIDs);

    // A fetch, then a send; returns at once (the work is performSync()). Asked for before
    // start(), it runs there.
    void sync();
    QCoro::Task<> performSync();

    // Forgets the engine's state so the next launch starts afresh, sets both halves idle and
    // asks for a full upload. A running engine keeps running until the app restarts; the state
    // it reports from then on is not kept, so the reset holds.
    void resetSyncState();

    const SyncStatus &syncStatus() const { return m_syncStatus; }
    const SyncStatus &fetchStatus() const { return m_fetchStatus; }
    const SyncStatus &sendStatus() const { return m_sendStatus; }

    // Before the program ends, on the main thread: what is held back is applied, and the engine's
    // state of now is kept, after the store writes it depends on, so that the next launch goes
    // on from here instead of from the last state the engine reported. The batches on their way
    // stay pending, to be sent again. Wait for the store's writes after it.
    void saveStateNow();

    // Works out syncStatus from the two halves and logs it, also when it does not change.
    void updateSyncStatus();

    // The switch given to setup(); false before it.
    bool isSyncEnabled() const { return m_isSyncEnabled; }
    // The switch is on and an engine runs.
    bool isEnabled() const;
    LocalStore *localStore() const;
    Platform::Cloud::SyncEngine *syncEngine() const { return m_syncEngine.get(); }

    // The engine's state as last stored, whether a full upload is due, and every record id the
    // store held after the last send that ended without errors; kept in step with the store
    // file (see SyncStateStorage).
    SyncStateStorage &savedState() { return m_savedState; }
    const SyncStateStorage &savedState() const { return m_savedState; }
    // The tags deleted on this device or heard deleted from the cloud, oldest first, that the
    // store does not hold again: a decision that comes from the cloud naming one of them drops
    // it.
    const Storage<std::vector<std::string>> &deletedTagIDs() const { return m_deletedTagIDs; }

    // ---- The engine's delegate ----
    QCoro::Task<> handleEvent(Platform::Cloud::SyncEngineEvent event,
                              Platform::Cloud::SyncEngine &engine) override;
    QCoro::Task<std::optional<Platform::Cloud::RecordZoneChangeBatch>>
    nextRecordZoneChangeBatch(Platform::Cloud::SendChangesContext context,
                              Platform::Cloud::SyncEngine &engine) override;
    // The decisions' zone only: the history's records are its mirror's business.
    std::optional<std::set<std::string>> fetchedZoneNames() const override;

    // From this many decisions and tags on, the fetched pages and the sends' plain
    // confirmations the engine reports one after another are held back and applied together,
    // as one change (HeldCloudWork): before any other event but a state update and before a
    // record they touch is read to be sent. A smaller store takes each report as it comes.
    static constexpr std::size_t holdBackRecordCount = HeldCloudWork::holdBackRecordCount;

    // Uploads everything when a full upload is wanted and the store is there.
    void triggerFullUploadIfNeeded();
    // Queues the zone, every record of the store, and deletions of the records sent earlier
    // that are gone locally.
    void uploadAllData();

    void handleAccountChange(const Platform::Cloud::SyncEngineEvents::AccountChange &change);
    void handleFetchedDatabaseChanges(
        const Platform::Cloud::SyncEngineEvents::FetchedDatabaseChanges &changes);
    void handleFetchedRecordZoneChanges(
        const Platform::Cloud::SyncEngineEvents::FetchedRecordZoneChanges &changes);
    // The errors of the failed record saves, in order.
    std::vector<Platform::Cloud::CloudError> handleSentRecordZoneChanges(
        const Platform::Cloud::SyncEngineEvents::SentRecordZoneChanges &changes);

    const std::optional<std::vector<Platform::Cloud::CloudError>> &sendErrors() const {
        return m_sendErrors;
    }

signals:
    void syncStatusChanged();

private:
    void setSyncStatus(SyncStatus status);
    void didSendChanges();
    // Keeps every record id the store holds now as the ids sent last.
    void keepLastSentRecordIDs();
    // The store's copy of the model still exists, or the store is gone.
    bool mayQueueAgain(const Platform::Cloud::RecordID &recordID) const;
    // Adds the tags the store removed since it was last asked, and `more`.
    void rememberDeletedTags(std::vector<std::string> more = {});
    // Forgets the deleted tags the store holds again.
    void forgetReturnedTags();
    // After a store file that could not be read, or that is gone: the next fetch starts from
    // the beginning, and nothing sent before counts as sent.
    void forgetWhatWasSynced(std::string_view why);
    // Adds to the engine's pending changes, and has them kept in step with the store file.
    void addPending(std::vector<Platform::Cloud::PendingRecordZoneChange> recordChanges,
                    std::vector<Platform::Cloud::PendingDatabaseChange> databaseChanges = {});
    void queueAgain(const std::vector<Platform::Cloud::RecordID> &recordIDs);
    // The pending changes for the engine, kept for it until start(); with sync off, says
    // `skipped` instead of `queued`.
    void queue(std::vector<Platform::Cloud::PendingRecordZoneChange> changes,
               std::string_view skipped, const std::string &queued);

    // The engine's events, by kind.
    void handleStateUpdate(Platform::Cloud::SyncEngineEvents::StateUpdate &update);
    void handleFetchedRecordZoneEvent(
        Platform::Cloud::SyncEngineEvents::FetchedRecordZoneChanges &changes);
    void handleSentRecordZoneEvent(Platform::Cloud::SyncEngineEvents::SentRecordZoneChanges &sent);
    void handleStatusEvent(const Platform::Cloud::SyncEngineEvent &event);

    CloudStoreWork fetchedWork(Platform::Cloud::SyncEngineEvents::FetchedRecordZoneChanges changes);
    CloudStoreWork sentWork(Platform::Cloud::SyncEngineEvents::SentRecordZoneChanges changes,
                            std::vector<Platform::Cloud::CloudError> &errors);
    // Queues what `work` asks to, then applies it as one store change: the saves queued again are
    // kept no later than the store change that asks for them.
    void commit(CloudStoreWork &work);
    // Commits `work` now, or holds it back with what is held already.
    void hold(CloudStoreWork work);
    void settleHeldWork();

    SyncStatus m_syncStatus = SyncStatus::idle();
    SyncStatus m_fetchStatus = SyncStatus::idle();
    SyncStatus m_sendStatus = SyncStatus::idle();
    // The store, and the object whose lifetime stands for it when it is one.
    LocalStore *m_localStore = nullptr;
    QPointer<QObject> m_localStoreObject;
    SyncStateStorage m_savedState;
    const Storage<std::vector<std::string>> m_deletedTagIDs;
    std::optional<std::vector<Platform::Cloud::CloudError>> m_sendErrors;
    EngineFactory m_engineFactory;
    std::unique_ptr<Platform::Cloud::SyncEngine> m_syncEngine;
    bool m_isSyncEnabled = false;
    // Set up with sync on, and start() has not run yet: what is queued meanwhile waits here.
    bool m_waitingToStart = false;
    std::vector<Platform::Cloud::PendingRecordZoneChange> m_queuedBeforeStart;
    bool m_syncAskedBeforeStart = false;
    // Set by resetSyncState(): the running engine's later state is not stored.
    bool m_stateWasReset = false;
    // Counts the asks for the ids sent last: only the newest answer is kept, and none asked
    // before the ids were forgotten.
    std::uint64_t m_lastSentAsked = 0;
    HeldCloudWork m_held;
};
