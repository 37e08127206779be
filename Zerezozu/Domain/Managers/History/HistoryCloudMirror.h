#pragma once

#include "Platform/Cloud/CloudError.h"
#include "Platform/Cloud/SyncEngine.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Extensions/UserDefaults+Utils.h"
#include "Zerezozu/Domain/Managers/History/HistoryCloudChange.h"
#include "Zerezozu/Domain/Store/SyncManager.h"
#include "ZerezozuCore/JsonCoding.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class HistoryContainer;
class HistoryContext;

// Mirrors the result history (wheel, number and coin records) through the signed-in cloud
// account, beside the decisions but with a sync engine of its own, in the zone and records that
// HistoryCloudRecords describes: a result stored on one device appears in the other devices'
// history, and a deletion (one record, or the list cleared) removes it there. Whether it mirrors
// is the history container's choice, made from the sync switch at start-up; with the switch off
// nothing is mirrored in that run.
//
// What is still to send lives in the history store's outbox, written in the transaction of each
// change (HistoryContext), so a change survives any quit: each launch queues whatever the outbox
// holds, and a change leaves it only once the cloud has confirmed it. The engine's own state
// (change tokens, account) is kept in the defaults like the decisions' engine's. The first
// mirroring launch, and each sign-in or account switch, uploads every record.
//
// Records that arrive are applied as one change of the context per batch (the history lists
// follow the context); they are never sent back. Main thread only.
class HistoryCloudMirror final : public QObject, public Platform::Cloud::SyncEngineDelegate {
    Q_OBJECT

public:
    static constexpr std::string_view stateSerializationKey =
        "com.larkfen.zerezozu.history.syncengine.state";
    static constexpr std::string_view needsFullUploadKey =
        "com.larkfen.zerezozu.history.syncengine.needs_full_upload";

    // Makes the engine from the stored state with the mirror as its delegate; the decisions'
    // engine factory (SyncManager::liveEngineFactory) serves.
    using EngineFactory = SyncManager::EngineFactory;

    // Binds the persisted values to their keys in `userDefaults`; reads and starts nothing.
    HistoryCloudMirror(Platform::UserDefaults userDefaults, EngineFactory engineFactory,
                       QObject *parent = nullptr);
    ~HistoryCloudMirror() override;

    // Once per launch, after the history storage is set up: when the container mirrors to the
    // cloud, makes the engine, uploads everything on the first such launch and queues what the
    // outbox holds. Without a container, or one that keeps its records local, nothing happens.
    void setup(HistoryContainer *container);

    bool isEnabled() const { return m_syncEngine != nullptr; }
    Platform::Cloud::SyncEngine *syncEngine() const { return m_syncEngine.get(); }

    const Storage<std::optional<ZerezozuCore::Json>> &stateSerialization() const {
        return m_stateSerialization;
    }
    const Storage<bool> &needsFullUpload() const { return m_needsFullUpload; }

    // A fetch, then a send. An engine that syncs automatically does both by itself as well.
    QCoro::Task<> performSync();

    // ---- The engine's delegate ----
    QCoro::Task<> handleEvent(Platform::Cloud::SyncEngineEvent event,
                              Platform::Cloud::SyncEngine &engine) override;
    QCoro::Task<std::optional<Platform::Cloud::RecordZoneChangeBatch>>
    nextRecordZoneChangeBatch(Platform::Cloud::SendChangesContext context,
                              Platform::Cloud::SyncEngine &engine) override;
    // The history's zone only: the decisions are the decision sync's business.
    std::optional<std::set<std::string>> fetchedZoneNames() const override;

private:
    void queue(const std::vector<HistoryCloudChange> &changes);
    // Everything stored counts as unsent, and the zone is saved first.
    void uploadAllIfNeeded();
    void queueUnsent();
    void applyFetchedDatabaseChanges(
        const Platform::Cloud::SyncEngineEvents::FetchedDatabaseChanges &changes);
    void applyFetchedRecordZoneChanges(
        const Platform::Cloud::SyncEngineEvents::FetchedRecordZoneChanges &changes);
    void applySentRecordZoneChanges(
        const Platform::Cloud::SyncEngineEvents::SentRecordZoneChanges &changes);

    QPointer<HistoryContext> m_context;
    const Storage<std::optional<ZerezozuCore::Json>> m_stateSerialization;
    const Storage<bool> m_needsFullUpload;
    EngineFactory m_engineFactory;
    // Last, so that it goes first: nothing it still runs finds the mirror half gone.
    std::unique_ptr<Platform::Cloud::SyncEngine> m_syncEngine;
};
