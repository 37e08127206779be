#include "Platform/Cloud/SyncEngineEvent.h"

namespace Platform::Cloud {

using namespace SyncEngineEvents;

namespace {

std::string orNone(const std::optional<std::string> &text) {
    return text ? *text : std::string("none");
}

struct Describer {
    std::string operator()(const StateUpdate &) const { return "StateUpdate"; }
    std::string operator()(const AccountChange &change) const { return describe(change); }
    std::string operator()(const FetchedDatabaseChanges &changes) const {
        return "FetchedDatabaseChanges(modifications: " +
               std::to_string(changes.modifications.size()) +
               ", deletions: " + std::to_string(changes.deletions.size()) + ")";
    }
    std::string operator()(const FetchedRecordZoneChanges &changes) const {
        return "FetchedRecordZoneChanges(modifications: " +
               std::to_string(changes.modifications.size()) +
               ", deletions: " + std::to_string(changes.deletions.size()) + ")";
    }
    std::string operator()(const SentDatabaseChanges &changes) const {
        return "SentDatabaseChanges(saved zones: " + std::to_string(changes.savedZones.size()) +
               ", failed: " + std::to_string(changes.failedZoneSaves.size()) + ")";
    }
    std::string operator()(const SentRecordZoneChanges &changes) const {
        return "SentRecordZoneChanges(saves: " + std::to_string(changes.savedRecords.size()) +
               ", failed saves: " + std::to_string(changes.failedRecordSaves.size()) +
               ", deletions: " + std::to_string(changes.deletedRecordIDs.size()) + ")";
    }
    std::string operator()(const WillFetchChanges &) const { return "WillFetchChanges"; }
    std::string operator()(const WillFetchRecordZoneChanges &event) const {
        return "WillFetchRecordZoneChanges(" + describe(event.zoneID) + ")";
    }
    std::string operator()(const DidFetchRecordZoneChanges &event) const {
        return "DidFetchRecordZoneChanges(" + describe(event.zoneID) + ")";
    }
    std::string operator()(const DidFetchChanges &) const { return "DidFetchChanges"; }
    std::string operator()(const WillSendChanges &) const { return "WillSendChanges"; }
    std::string operator()(const DidSendChanges &) const { return "DidSendChanges"; }
};

} // namespace

std::string describe(const RecordZoneID &zoneID) {
    return "<RecordZoneID: " + zoneID.zoneName + ":" + zoneID.ownerName + ">";
}

std::string describe(const RecordID &recordID) {
    return "<RecordID: " + recordID.recordName + ":(" + recordID.zoneID.zoneName + ":" +
           recordID.zoneID.ownerName + ")>";
}

std::string describe(const AccountChange &change) {
    std::string type;
    switch (change.type) {
    case AccountChange::Type::signIn:
        type = "signIn";
        break;
    case AccountChange::Type::signOut:
        type = "signOut";
        break;
    case AccountChange::Type::switchAccounts:
        type = "switchAccounts";
        break;
    }
    return "AccountChange(" + type + ", previous: " + orNone(change.previousAccountID) +
           ", current: " + orNone(change.currentAccountID) + ")";
}

std::string describe(FetchedDatabaseChanges::Deletion::Reason reason) {
    switch (reason) {
    case FetchedDatabaseChanges::Deletion::Reason::deleted:
        return "deleted";
    case FetchedDatabaseChanges::Deletion::Reason::purged:
        return "purged";
    }
    return "deleted";
}

std::string describe(const SyncEngineEvent &event) {
    return std::visit(Describer{}, event);
}

} // namespace Platform::Cloud
