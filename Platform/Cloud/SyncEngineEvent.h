#pragma once

#include "Platform/Cloud/CloudDatabase.h"
#include "Platform/Cloud/CloudError.h"
#include "Platform/Cloud/Record.h"
#include "Platform/Cloud/RecordID.h"
#include "Platform/Cloud/RecordZoneID.h"
#include "ZerezozuCore/JsonCoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform::Cloud {

// What the sync engine tells its delegate, one event at a time, in order.
namespace SyncEngineEvents {

// The engine's state changed; its owner keeps the serialization for the next launch.
struct StateUpdate {
    ZerezozuCore::Json stateSerialization;
    // The state's generation it was taken at: it holds every change added up to it.
    std::uint64_t generation = 0;
};

struct AccountChange {
    enum class Type { signIn, signOut, switchAccounts };
    Type type;
    std::optional<std::string> previousAccountID;
    std::optional<std::string> currentAccountID;
};

struct FetchedDatabaseChanges {
    struct Deletion {
        // Why a zone went: deleted by a device, or purged by the user with everything in it.
        enum class Reason { deleted, purged };
        RecordZoneID zoneID;
        Reason reason = Reason::deleted;
    };
    std::vector<RecordZoneID> modifications;
    std::vector<Deletion> deletions;
};

struct FetchedRecordZoneChanges {
    std::vector<Record> modifications;
    std::vector<CloudDatabase::Deletion> deletions;
};

struct SentDatabaseChanges {
    struct FailedZoneSave {
        RecordZoneID zoneID;
        CloudError error;
    };
    std::vector<RecordZoneID> savedZones;
    std::vector<FailedZoneSave> failedZoneSaves;
    std::vector<RecordZoneID> deletedZoneIDs;
};

struct SentRecordZoneChanges {
    struct FailedRecordSave {
        Record record;
        CloudError error;
    };
    struct FailedRecordDelete {
        RecordID recordID;
        CloudError error;
    };
    // The saved records, each with its new system fields.
    std::vector<Record> savedRecords;
    std::vector<FailedRecordSave> failedRecordSaves;
    std::vector<RecordID> deletedRecordIDs;
    std::vector<FailedRecordDelete> failedRecordDeletes;
};

struct WillFetchChanges {};
struct WillFetchRecordZoneChanges {
    RecordZoneID zoneID;
};
struct DidFetchRecordZoneChanges {
    RecordZoneID zoneID;
};
struct DidFetchChanges {};
struct WillSendChanges {};
struct DidSendChanges {};

} // namespace SyncEngineEvents

using SyncEngineEvent =
    std::variant<SyncEngineEvents::StateUpdate, SyncEngineEvents::AccountChange,
                 SyncEngineEvents::FetchedDatabaseChanges,
                 SyncEngineEvents::FetchedRecordZoneChanges, SyncEngineEvents::SentDatabaseChanges,
                 SyncEngineEvents::SentRecordZoneChanges, SyncEngineEvents::WillFetchChanges,
                 SyncEngineEvents::WillFetchRecordZoneChanges,
                 SyncEngineEvents::DidFetchRecordZoneChanges, SyncEngineEvents::DidFetchChanges,
                 SyncEngineEvents::WillSendChanges, SyncEngineEvents::DidSendChanges>;

// The textual descriptions that log lines carry.
std::string describe(const RecordID &recordID);
std::string describe(const RecordZoneID &zoneID);
std::string describe(const SyncEngineEvents::AccountChange &change);
std::string describe(SyncEngineEvents::FetchedDatabaseChanges::Deletion::Reason reason);
std::string describe(const SyncEngineEvent &event);

} // namespace Platform::Cloud
