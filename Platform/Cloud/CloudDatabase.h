#pragma once

#include "Platform/Cloud/CloudError.h"
#include "Platform/Cloud/Record.h"
#include "Platform/Cloud/RecordID.h"
#include "Platform/Cloud/RecordZoneID.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform::Cloud {

class SqliteConnection;

// One account's private record database: one SQLite file that every device (app instance)
// signed in to the account opens at the same time. It keeps zones, records (type, name, change
// tag, plain and encrypted fields, dates) and tombstones of deleted records and zones, each
// change numbered by one sequence that grows across the account. A change token is the last
// sequence number a device has seen.
//
// The rules are the service's: a save is conditional on the change tag the record carries and
// gives the record a new one; a stale tag fails with serverRecordChanged and the server's copy,
// a tag of a record that is gone with unknownItem, a save into a missing zone with
// zoneNotFound, any save while the account is out of space with quotaExceeded. Every failure
// throws CloudError.
//
// One thread at a time per object; other processes may use the file at once (WAL, busy wait).
class CloudDatabase {
public:
    static constexpr int busyTimeoutMilliseconds = 5000;

    // Opens the database file, creating it and its schema when needed.
    explicit CloudDatabase(const std::filesystem::path &file);
    CloudDatabase(const CloudDatabase &) = delete;
    CloudDatabase &operator=(const CloudDatabase &) = delete;
    ~CloudDatabase();

    const std::filesystem::path &file() const { return m_file; }

    // The number of the latest change of the account; 0 for a new database.
    std::int64_t currentSequence();

    void saveZone(const RecordZoneID &zone);
    bool hasZone(const RecordZoneID &zone);
    // Removes the zone and everything in it; every device sees the zone deleted, or purged
    // (the user removed the app's data from the account).
    void deleteZone(const RecordZoneID &zone, bool purged = false);

    // The record as saved, with its new system fields.
    Record saveRecord(const Record &record);
    // A record that is gone already counts as deleted. The sequence number of the deletion, 0
    // when there was nothing to delete. Throws zoneNotFound.
    std::int64_t deleteRecord(const RecordID &recordID);
    std::optional<Record> record(const RecordID &recordID);

    // The saves and deletions of one request, in one transaction. Each change is judged by the
    // rules above on its own: one the rules refuse changes nothing and the others go on. A
    // failure of the request itself (the file cannot be written, the disk is full, another
    // process holds the file too long) throws CloudError, and nothing of the request is kept.
    struct Modifications {
        // One per record to save, in order: the record as saved, or why it was refused.
        std::vector<std::variant<Record, CloudError>> saves;
        // One per record to delete, in order: none when it is deleted.
        std::vector<std::optional<CloudError>> deletions;
        // One per record to delete, in order: the sequence number of the deletion, 0 when it
        // was refused or there was nothing to delete.
        std::vector<std::int64_t> deletionSequences;
    };
    Modifications modifyRecords(const std::vector<Record> &recordsToSave,
                                const std::vector<RecordID> &recordIDsToDelete);
    // Whether the rules, not the request, refused a change with this code.
    static bool isRefusal(CloudError::Code code);

    struct ZoneDeletion {
        RecordZoneID zoneID;
        bool purged = false;
    };
    struct DatabaseChanges {
        std::vector<RecordZoneID> modifiedZones;
        std::vector<ZoneDeletion> deletedZones;
        std::int64_t token = 0;
    };
    // The zones changed or deleted after `since`.
    DatabaseChanges databaseChanges(std::int64_t since);

    struct Deletion {
        RecordID recordID;
        std::string recordType;
        // The sequence number of the deletion.
        std::int64_t sequence = 0;
    };
    struct ZoneChanges {
        std::vector<Record> modifications;
        std::vector<Deletion> deletions;
        std::int64_t token = 0;
        bool moreComing = false;
    };
    // The record changes of the zone after `since`, in the order they were made, at most
    // `limit` of them; `token` is the last one given. Throws zoneNotFound.
    ZoneChanges zoneChanges(const RecordZoneID &zone, std::int64_t since, std::size_t limit);

    // While set, every record save fails with quotaExceeded, on every device of the account.
    void setQuotaFull(bool full);
    bool isQuotaFull();

    // While set, this connection cannot make the file grow: a write that needs room fails as
    // on a full disk. For tests of what a full disk does.
    void setDiskFull(bool full);

private:
    std::int64_t nextSequence();
    void requireZone(const std::string &zoneName);
    std::int64_t metaValue(const char *key);

    std::filesystem::path m_file;
    std::unique_ptr<SqliteConnection> m_connection;
};

} // namespace Platform::Cloud
