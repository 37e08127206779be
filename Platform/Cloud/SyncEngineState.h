#pragma once

#include "Platform/Cloud/RecordID.h"
#include "Platform/Cloud/RecordZoneID.h"
#include "ZerezozuCore/JsonCoding.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform::Cloud {

// A change of the database itself waiting to be sent: a zone to save or to delete.
struct PendingDatabaseChange {
    enum class Kind { saveZone, deleteZone };
    Kind kind;
    RecordZoneID zoneID;

    static PendingDatabaseChange saveZone(RecordZoneID zoneID) {
        return {Kind::saveZone, std::move(zoneID)};
    }
    static PendingDatabaseChange deleteZone(RecordZoneID zoneID) {
        return {Kind::deleteZone, std::move(zoneID)};
    }
    friend bool operator==(const PendingDatabaseChange &, const PendingDatabaseChange &) = default;
};

// A change of one record waiting to be sent: save (the record is asked for when a batch is
// built) or delete.
struct PendingRecordZoneChange {
    enum class Kind { saveRecord, deleteRecord };
    Kind kind;
    RecordID recordID;

    static PendingRecordZoneChange saveRecord(RecordID recordID) {
        return {Kind::saveRecord, std::move(recordID)};
    }
    static PendingRecordZoneChange deleteRecord(RecordID recordID) {
        return {Kind::deleteRecord, std::move(recordID)};
    }
    friend bool operator==(const PendingRecordZoneChange &,
                           const PendingRecordZoneChange &) = default;
};

// What the sync engine remembers between launches: the changes waiting to be sent, the change
// tokens of what it has fetched, and the account they belong to. Its serialization is an
// opaque JSON value that the engine's owner stores and hands back at the next launch.
//
struct RecordIDHash {
    std::size_t operator()(const RecordID &recordID) const noexcept;
};

// Each id has at most one pending change: a later change of the same record (or zone) replaces
// the earlier one and moves to the end, so a save followed by a deletion sends the deletion only.
// Adding or removing a change costs the same however many are pending.
//
// Every addition counts one generation up, and each pending record change keeps the generation
// it was added in: a batch notes the generations of what it took, so that its confirmation takes
// out only those, never a change of the same record added again while the batch was on its way.
class SyncEngineState {
public:
    SyncEngineState() = default;
    // The state a serialization describes; a fresh state for one that does not read.
    static SyncEngineState fromSerialization(const ZerezozuCore::Json &serialization);
    ZerezozuCore::Json serialization() const;

    // What the serialization holds, apart from the state: taking it copies the pending changes
    // once, in order, and nothing else of them, and it may be serialized on another thread.
    struct Snapshot {
        std::optional<std::string> accountID;
        std::int64_t databaseToken = 0;
        std::map<std::string, std::int64_t> zoneTokens;
        std::vector<PendingDatabaseChange> pendingDatabaseChanges;
        std::vector<PendingRecordZoneChange> pendingRecordZoneChanges;
        std::map<std::string, std::map<std::string, std::int64_t>> ownDeletions;
        std::uint64_t generation = 0;

        ZerezozuCore::Json serialization() const;
    };
    Snapshot snapshot() const;

    const std::vector<PendingDatabaseChange> &pendingDatabaseChanges() const {
        return m_pendingDatabaseChanges;
    }
    // In the order they were added.
    const std::vector<PendingRecordZoneChange> &pendingRecordZoneChanges() const;
    std::size_t pendingRecordZoneChangeCount() const { return m_recordSlots.size(); }
    bool hasPendingRecordZoneChange(const PendingRecordZoneChange &change) const;
    // The first `limit` pending changes `include` keeps, in order.
    std::vector<PendingRecordZoneChange>
    firstPendingRecordZoneChanges(std::size_t limit,
                                  const std::function<bool(const RecordID &)> &include) const;

    void add(const std::vector<PendingDatabaseChange> &changes);
    void remove(const std::vector<PendingDatabaseChange> &changes);
    void add(const std::vector<PendingRecordZoneChange> &changes);
    void remove(const std::vector<PendingRecordZoneChange> &changes);

    // The generation of the newest addition; 0 before the first (not kept between launches).
    std::uint64_t generation() const { return m_generation; }
    // The generation the pending change of `recordID` was added in; none when nothing is pending.
    std::optional<std::uint64_t> generation(const RecordID &recordID) const;
    using TakenGenerations = std::unordered_map<RecordID, std::uint64_t, RecordIDHash>;
    // As remove(), but a change whose record is in `taken` goes only when it is still the one
    // taken then: added again since, it stays pending.
    void removeAsTaken(const std::vector<PendingRecordZoneChange> &changes,
                       const TakenGenerations &taken);

    // ---- The engine's own bookkeeping ----
    const std::optional<std::string> &accountID() const { return m_accountID; }
    std::int64_t databaseToken() const { return m_databaseToken; }
    std::int64_t zoneToken(const std::string &zoneName) const;
    void setDatabaseToken(std::int64_t token);
    void setZoneToken(const std::string &zoneName, std::int64_t token);
    void forgetZone(const std::string &zoneName);

    // The deletions this device made, by zone and record name, each with its sequence number:
    // a fetch that brings one back passes over it, as the device has it already and may have
    // made the record again since (a restore still on its way). One is forgotten when its
    // zone's token passes it.
    void noteOwnDeletion(const RecordID &recordID, std::int64_t sequence);
    // Whether the deletion is one of this device's own; it is then forgotten.
    bool takeOwnDeletion(const RecordID &recordID, std::int64_t sequence);
    std::size_t ownDeletionCount() const;
    // Starts over for another account (or none): no tokens, nothing pending.
    void reset(std::optional<std::string> accountID);

    // Called after every change of the state.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    void changed() const;

    void compactRecordChanges();

    std::vector<PendingDatabaseChange> m_pendingDatabaseChanges;
    struct Slot {
        PendingRecordZoneChange change;
        std::uint64_t generation = 0;
    };
    // The record changes in order, with holes where changes were removed, and where each id's
    // change is; the list without holes is made again only when it is asked for after a change.
    std::vector<std::optional<Slot>> m_recordChanges;
    std::unordered_map<RecordID, std::size_t, RecordIDHash> m_recordSlots;
    mutable std::vector<PendingRecordZoneChange> m_recordChangeList;
    mutable bool m_recordChangeListStale = false;
    // No change stands before this slot: a send takes changes from the front, so the holes it
    // leaves there are passed over once, not at every batch.
    mutable std::size_t m_firstLiveSlot = 0;
    std::optional<std::string> m_accountID;
    std::int64_t m_databaseToken = 0;
    std::map<std::string, std::int64_t> m_zoneTokens;
    std::map<std::string, std::map<std::string, std::int64_t>> m_ownDeletions;
    std::uint64_t m_generation = 0;
    std::function<void()> m_changed;
};

} // namespace Platform::Cloud
