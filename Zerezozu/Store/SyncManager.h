#pragma once

#include "Platform/Cloud/RecordID.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Extensions/UserDefaults+Utils.h"
#include "Zerezozu/Store/PersistedRecordID.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/JsonCoding.h"

#include <QObject>
#include <QPointer>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ZerezozuStore;

// Keeps the user's decisions and tags in step with the user's private cloud database: it takes
// the record ids the store's effects hand it, queues them as pending saves and deletions for the
// sync engine, runs a fetch-then-send on demand and publishes one overall status for the sync
// screen. The engine's state, the full-upload flag and the ids of the last send survive in the
// defaults.
//
// This build has no sync engine yet, so sync is never enabled, whatever the preference says:
// every queueing and sync request is skipped with its "Sync is disabled, ..." line and nothing
// is kept; the status stays idle except through resetSyncState().
//
// Main thread only.
class SyncManager final : public QObject {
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
        "com.larkfen.zerezozu.syncengine.state";
    static constexpr std::string_view needsFullUploadKey =
        "com.larkfen.zerezozu.syncengine.needs_full_upload";
    static constexpr std::string_view lastSentRecordIDsKey =
        "com.larkfen.zerezozu.syncengine.last_sent_record_ids";

    // Binds the persisted values to their keys in `userDefaults`; reads and starts nothing.
    explicit SyncManager(Platform::UserDefaults userDefaults = Platform::UserDefaults::standard(),
                         QObject *parent = nullptr);
    ~SyncManager() override;

    // Once per launch, after the store has loaded: keeps the store (weakly) and the preference's
    // sync switch. A change of the switch takes effect at the next launch.
    void setup(ZerezozuStore *localStore, bool isSyncEnabled);

    // Pending saves and deletions for the engine, in the given order.
    void queueSavedRecordIDs(const std::vector<Platform::Cloud::RecordID> &recordIDs);
    void queueDeletedRecordIDs(const std::vector<Platform::Cloud::RecordID> &recordIDs);

    // A fetch, then a send; returns at once.
    void sync();

    // Forgets the engine's state so the next launch starts afresh, sets both halves idle and
    // asks for a full upload. A running engine keeps running until the app restarts.
    void resetSyncState();

    const SyncStatus &syncStatus() const { return m_syncStatus; }
    const SyncStatus &fetchStatus() const { return m_fetchStatus; }
    const SyncStatus &sendStatus() const { return m_sendStatus; }

    // Works out syncStatus from the two halves and logs it, also when it does not change.
    void updateSyncStatus();

    // The switch given to setup(); false before it.
    bool isSyncEnabled() const { return m_isSyncEnabled; }
    // The switch is on and an engine runs: never in this build.
    bool isEnabled() const;
    ZerezozuStore *localStore() const;

    // The engine's state in its own coded form, as it last reported it; none on a first run.
    const Storage<std::optional<ZerezozuCore::Json>> &stateSerialization() const {
        return m_stateSerialization;
    }
    // Asks for a full upload at the next trigger.
    const Storage<bool> &needsFullUpload() const { return m_needsFullUpload; }
    // Every record id the store held after the last send that ended without errors.
    const Storage<std::vector<PersistedRecordID>> &lastSentRecordIDs() const {
        return m_lastSentRecordIDs;
    }

signals:
    void syncStatusChanged();

private:
    void setSyncStatus(SyncStatus status);

    SyncStatus m_syncStatus = SyncStatus::idle();
    SyncStatus m_fetchStatus = SyncStatus::idle();
    SyncStatus m_sendStatus = SyncStatus::idle();
    QPointer<ZerezozuStore> m_localStore;
    const Storage<std::optional<ZerezozuCore::Json>> m_stateSerialization;
    const Storage<bool> m_needsFullUpload;
    const Storage<std::vector<PersistedRecordID>> m_lastSentRecordIDs;
    bool m_isSyncEnabled = false;
};
