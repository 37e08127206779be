#pragma once

#include "Platform/Cloud/Record.h"
#include "Platform/Cloud/RecordID.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The way the sync manager reads and changes the user data; ZerezozuStore implements it. Every
// change made through it is a change from the cloud: it is published, pushed to the watch and
// written to the store file as any change is, but it is never queued back to the cloud and
// keeps the change dates the records carry. All that one report of the engine brings is
// applied as one store change, however many records it holds.
//
// Main thread only; nothing here throws.
struct CloudChangesMerge;

class LocalStore {
public:
    // Where records handed to apply() come from.
    enum class RecordOrigin {
        // Fetched from the account: records without a local model are added.
        fetched,
        // This device's own save coming back with new system fields, or the server's copy
        // after a conflict: only models that are still here are updated, so a decision or tag
        // deleted locally in the meantime is not brought back.
        sent,
    };

    // What one report of the engine asks of the store.
    struct CloudChanges {
        // Applied first, in order, by the server-record rule for local models; a later record
        // sees what the earlier ones changed.
        std::vector<Platform::Cloud::Record> records;
        // Then the decisions and tags with these record names are removed.
        std::vector<Platform::Cloud::RecordID> deletedRecordIDs;
        // The models of these records forget their stored system fields; the records' values
        // are not applied.
        std::vector<Platform::Cloud::Record> clearedRecords;
        RecordOrigin origin = RecordOrigin::fetched;
        // Tags deleted on this device or heard deleted from the cloud. A decision applied from
        // the cloud drops their ids: a tag's deletion wins over tagging a decision with it.
        std::vector<std::string> deletedTagIDs;
    };

    // What the load of the store file means for sync.
    struct LoadOutcome {
        // The file was there but could not be read in full, and is set aside: the store's list
        // says nothing of what the account holds, so everything is fetched again and nothing
        // the list lacks is deleted from the account.
        bool lostStoredData = false;
        // There was no store file at all (a new installation, or one deleted by hand): what
        // sync kept from before says nothing of what this device holds either.
        bool storeFileMissing = false;
        // Decisions that repeated another's id and were given a new one: new records to send.
        std::vector<Platform::Cloud::RecordID> renamedRecordIDs;
    };

    virtual ~LocalStore() = default;

    // Every decision's id in the user's own order, then every tag's in stored order.
    virtual std::vector<Platform::Cloud::RecordID> allRecordIDs() const = 0;
    // The same ids in an order of the store's own, for when the order does not matter: a large
    // store saves itself the sort.
    virtual std::vector<Platform::Cloud::RecordID> recordIDsInStoredOrder() const {
        return allRecordIDs();
    }
    // Hands `then` those ids as the store holds them now: at once, or, for a large store, a
    // moment later on the main thread, made beside it meanwhile. Never once the store is gone.
    virtual void
    recordIDsInStoredOrderLater(std::function<void(std::vector<Platform::Cloud::RecordID>)> then) {
        then(recordIDsInStoredOrder());
    }
    // How many decisions and tags there are: what one change of the store is about to cost.
    virtual std::size_t recordCount() const = 0;
    // How long the store's last write to disk took, the time each change costs beside the main
    // thread; zero before the first.
    virtual std::chrono::steady_clock::duration lastWriteTime() const = 0;
    // The record to send for the model with the id's record name; none when it is gone.
    virtual std::optional<Platform::Cloud::Record>
    record(const Platform::Cloud::RecordID &recordID) const = 0;
    // What `changes` would do to the user data of now (CloudChangesMerge), changing nothing.
    virtual CloudChangesMerge merge(const CloudChanges &changes) const = 0;
    // Carries out a merge made from the user data of now, as one store change.
    virtual void install(CloudChangesMerge merged) = 0;
    // Everything in `changes` as one store change. Gives the record ids of the decisions that
    // lost the id of a deleted tag here: the account still names the tag in them, so they are
    // to be sent again.
    std::vector<Platform::Cloud::RecordID> apply(const CloudChanges &changes);
    // Forgets the stored system fields of every decision and tag.
    virtual void clearAllRecordData() = 0;
    // Removes every decision and tag.
    virtual void clearUserData() = 0;
    // The ids of the tags removed from the store since the last call, by the user or from the
    // cloud.
    virtual std::vector<std::string> takeRemovedTagIDs() = 0;
    virtual LoadOutcome loadOutcome() const = 0;

    // ---- Sync's own files, written in step with the store file ----
    // Runs `write` on the store's writer once every store write asked for so far is saved, so
    // that what it writes about the records (the engine's state, the ids sent last) is never on
    // disk before them; it replaces the waiting write of the same `key`. Writes that wait for a
    // store write that failed wait for the next one that is saved.
    virtual void writeAfterStoreWrites(std::string key, std::function<void()> write) = 0;
    // Runs `write` on the store's writer just before each store write (none: nothing), so that
    // what sync keeps of a change queued before it (its pending save) is on disk no later than
    // the change itself.
    virtual void setBeforeStoreWrite(std::function<void()> write) = 0;
    // Blocks until every write asked of the store's writer so far has run.
    virtual void waitForPendingWrites() = 0;

    // All records first (by the server-record rule for local models), then the deletions.
    void applyCloudChanges(const std::vector<Platform::Cloud::Record> &records,
                           const std::vector<Platform::Cloud::RecordID> &deletedRecordIDs,
                           RecordOrigin origin = RecordOrigin::fetched) {
        CloudChanges changes;
        changes.records = records;
        changes.deletedRecordIDs = deletedRecordIDs;
        changes.origin = origin;
        apply(changes);
    }
    // Forgets the stored system fields of these records' models; their values are not applied.
    void clearRecordData(const std::vector<Platform::Cloud::Record> &records) {
        CloudChanges changes;
        changes.clearedRecords = records;
        apply(changes);
    }
};
