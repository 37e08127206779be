#pragma once

#include "Platform/Cloud/Record.h"
#include "Platform/Cloud/RecordID.h"

#include <optional>
#include <vector>

// The way the sync manager reads and changes the user data; ZerezozuStore implements it. Every
// change made through it is a change from the cloud: it is published, pushed to the watch and
// written to the store file as any change is, but it is never queued back to the cloud and
// keeps the change dates the records carry. Records are applied one at a time, each as a store
// change of its own.
//
// Main thread only; nothing here throws.
class LocalStore {
public:
    // Where records handed to applyCloudChanges() come from.
    enum class RecordOrigin {
        // Fetched from the account: records without a local model are added.
        fetched,
        // This device's own save coming back with new system fields, or the server's copy
        // after a conflict: only models that are still here are updated, so a decision or tag
        // deleted locally in the meantime is not brought back.
        sent,
    };

    virtual ~LocalStore() = default;

    // Every decision's id in the user's own order, then every tag's in stored order.
    virtual std::vector<Platform::Cloud::RecordID> allRecordIDs() const = 0;
    // The record to send for the model with the id's record name; none when it is gone.
    virtual std::optional<Platform::Cloud::Record>
    record(const Platform::Cloud::RecordID &recordID) const = 0;
    // All records first (by the server-record rule for local models), then the deletions.
    virtual void applyCloudChanges(const std::vector<Platform::Cloud::Record> &records,
                                   const std::vector<Platform::Cloud::RecordID> &deletedRecordIDs,
                                   RecordOrigin origin = RecordOrigin::fetched) = 0;
    // Forgets the stored system fields of these records' models; their values are not applied.
    virtual void clearRecordData(const std::vector<Platform::Cloud::Record> &records) = 0;
    // Forgets the stored system fields of every decision and tag.
    virtual void clearAllRecordData() = 0;
    // Removes every decision and tag.
    virtual void clearUserData() = 0;
};
