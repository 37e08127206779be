#pragma once

#include "Platform/Cloud/Record.h"
#include "Platform/Cloud/RecordID.h"
#include "Platform/Cloud/SyncEngineState.h"

#include <QCoro/QCoroTask>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

namespace Platform::Cloud {

// Which pending changes a send covers.
class SendChangesScope {
public:
    // Every pending change.
    static SendChangesScope all() { return SendChangesScope(); }
    static SendChangesScope zoneIDs(std::set<RecordZoneID> zoneIDs);
    static SendChangesScope recordIDs(std::set<RecordID> recordIDs);

    bool contains(const RecordID &recordID) const;

    // The engine leaves out what it has already tried in the current send, so that a change
    // that failed is not handed back again in the same send.
    void exclude(const RecordID &recordID);

private:
    std::optional<std::set<RecordZoneID>> m_zoneIDs;
    std::optional<std::set<RecordID>> m_recordIDs;
    // Shared between copies until one of them excludes more: the scope goes to the delegate
    // with every batch, and by the end of a long send it leaves out everything sent.
    std::shared_ptr<std::unordered_set<RecordID, RecordIDHash>> m_excluded;
};

struct SendChangesOptions {
    SendChangesScope scope = SendChangesScope::all();
};

struct FetchChangesOptions {};

struct SendChangesContext {
    enum class Reason { scheduled, manual };
    Reason reason = Reason::manual;
    SendChangesOptions options;
};

// One batch of record changes to send: the first `maximumSize` of the pending changes given, in
// their order, the saves with the records their provider builds.
struct RecordZoneChangeBatch {
    static constexpr std::size_t maximumSize = 100;

    std::vector<Record> recordsToSave;
    std::vector<RecordID> recordIDsToDelete;
    // The generations of the pending changes it was made from (by the state's make()): its
    // confirmation takes those out, not a change of the same record added since.
    SyncEngineState::TakenGenerations takenGenerations;

    // The provider gives the record to save for an id, or none to leave the save out (it should
    // then take the change out of the pending list itself). None when the batch would be empty.
    static QCoro::Task<std::optional<RecordZoneChangeBatch>>
    make(std::vector<PendingRecordZoneChange> pendingChanges,
         std::function<std::optional<Record>(const RecordID &)> recordProvider);
    // The same batch from the first of the state's pending changes that the scope contains,
    // taken a batch's worth at a time: the cost is the batch's, however many are pending.
    static QCoro::Task<std::optional<RecordZoneChangeBatch>>
    make(const SyncEngineState &state, const SendChangesScope &scope,
         std::function<std::optional<Record>(const RecordID &)> recordProvider);

    // What a delegate knows of a record to save.
    struct Lookup {
        // The record to send; none to leave the save out of this batch.
        std::optional<Record> record;
        // The model is gone: its save is taken out of the pending changes for good.
        bool gone = false;

        static Lookup found(Record record) { return {std::move(record), false}; }
        static Lookup goneForGood() { return {std::nullopt, true}; }
        static Lookup notNow() { return {}; }
    };
    // A delegate's next batch of the pending changes in `scope`: make() from the state, with a
    // save whose model is gone taken out of the state, so that it is never asked for again.
    static QCoro::Task<std::optional<RecordZoneChangeBatch>>
    next(SyncEngineState &state, const SendChangesScope &scope,
         std::function<Lookup(const RecordID &)> lookUp);

private:
    // Adds `change`: a deletion, or the provider's record for a save (none: left out). True
    // when it was added.
    bool take(const PendingRecordZoneChange &change,
              const std::function<std::optional<Record>(const RecordID &)> &recordProvider);
};

} // namespace Platform::Cloud
