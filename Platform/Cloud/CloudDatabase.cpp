#include "Platform/Cloud/CloudDatabase.h"

#include "Platform/Cloud/CloudError.h"
#include "Platform/Cloud/RecordValuesCoding.h"
#include "Platform/Cloud/SqliteConnection.h"
#include "Platform/Cloud/SystemFields.h"
#include "ZerezozuCore/Date.h"

#include <algorithm>

namespace Platform::Cloud {

using ZerezozuCore::Date;
using Statement = SqliteConnection::Statement;
using Transaction = SqliteConnection::Transaction;

namespace {

constexpr const char *schema = R"(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT OR IGNORE INTO meta(key, value) VALUES ('sequence', 0), ('quota_full', 0);
CREATE TABLE IF NOT EXISTS zones(name TEXT PRIMARY KEY, seq INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS zone_tombstones(
    name TEXT PRIMARY KEY, seq INTEGER NOT NULL, purged INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS records(
    zone TEXT NOT NULL, name TEXT NOT NULL, type TEXT NOT NULL, change_tag TEXT NOT NULL,
    plain_fields TEXT NOT NULL, encrypted_fields TEXT NOT NULL,
    created REAL NOT NULL, modified REAL NOT NULL, seq INTEGER NOT NULL,
    PRIMARY KEY(zone, name));
CREATE INDEX IF NOT EXISTS records_by_seq ON records(zone, seq);
CREATE TABLE IF NOT EXISTS tombstones(
    zone TEXT NOT NULL, name TEXT NOT NULL, type TEXT NOT NULL, seq INTEGER NOT NULL,
    PRIMARY KEY(zone, name));
CREATE INDEX IF NOT EXISTS tombstones_by_seq ON tombstones(zone, seq);
)";

// A new tag per save; the sequence makes it unique across the account.
std::string changeTagFor(std::int64_t sequence) {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string tag;
    auto value = static_cast<std::uint64_t>(sequence);
    do {
        tag.insert(tag.begin(), digits[value % 36]);
        value /= 36;
    } while (value != 0);
    return tag;
}

RecordZoneID zoneNamed(std::string name) {
    return RecordZoneID{std::move(name), std::string(RecordZoneID::currentUserDefaultName)};
}

// A record from the columns zone, name, type, change_tag, plain_fields, encrypted_fields,
// created and modified of a row, starting at column `first`.
Record recordFromRow(const Statement &row, int first = 0) {
    const RecordID recordID{row.text(first + 1), zoneNamed(row.text(first))};
    Record record(row.text(first + 2), recordID);
    record.values() = decodeRecordValues(row.text(first + 4)).value_or(RecordValues());
    record.encryptedValues() = decodeRecordValues(row.text(first + 5)).value_or(RecordValues());
    record.setSystemFields(
        SystemFields{record.recordType(), recordID, row.text(first + 3),
                     Date::fromTimeIntervalSinceReferenceDate(row.real(first + 6)),
                     Date::fromTimeIntervalSinceReferenceDate(row.real(first + 7))}
            .archived());
    return record;
}

constexpr const char *selectRecord =
    "SELECT zone, name, type, change_tag, plain_fields, encrypted_fields, created, modified "
    "FROM records WHERE zone = ?1 AND name = ?2";

} // namespace

CloudDatabase::CloudDatabase(const std::filesystem::path &file)
    : m_file(file)
    , m_connection(std::make_unique<SqliteConnection>(file, busyTimeoutMilliseconds)) {
    // Every request is a transaction of its own, and a long send makes hundreds of them. At the
    // default (every 1 000 pages) the log is copied back into the file every few batches, the
    // same index pages again each time, and that copying grows with the database. Every
    // 10 000 pages (40 MB) it copies each page once for many more batches.
    m_connection->execute("PRAGMA wal_autocheckpoint = 10000");
    m_connection->execute(schema);
}

CloudDatabase::~CloudDatabase() = default;

std::int64_t CloudDatabase::metaValue(const char *key) {
    Statement statement(*m_connection, "SELECT value FROM meta WHERE key = ?1");
    statement.bind(1, std::string_view(key));
    return statement.step() ? statement.integer(0) : 0;
}

std::int64_t CloudDatabase::currentSequence() {
    return metaValue("sequence");
}

std::int64_t CloudDatabase::nextSequence() {
    Statement(*m_connection, "UPDATE meta SET value = value + 1 WHERE key = 'sequence'").run();
    return currentSequence();
}

void CloudDatabase::requireZone(const std::string &zoneName) {
    Statement statement(*m_connection, "SELECT 1 FROM zones WHERE name = ?1");
    statement.bind(1, zoneName);
    if (!statement.step()) {
        throw CloudError(CloudError::Code::zoneNotFound, "zone " + zoneName);
    }
}

void CloudDatabase::saveZone(const RecordZoneID &zone) {
    Transaction transaction(*m_connection);
    Statement exists(*m_connection, "SELECT 1 FROM zones WHERE name = ?1");
    exists.bind(1, zone.zoneName);
    if (!exists.step()) {
        const std::int64_t sequence = nextSequence();
        Statement(*m_connection, "INSERT INTO zones(name, seq) VALUES (?1, ?2)")
            .bind(1, zone.zoneName)
            .bind(2, sequence)
            .run();
        Statement(*m_connection, "DELETE FROM zone_tombstones WHERE name = ?1")
            .bind(1, zone.zoneName)
            .run();
    }
    transaction.commit();
}

bool CloudDatabase::hasZone(const RecordZoneID &zone) {
    Statement statement(*m_connection, "SELECT 1 FROM zones WHERE name = ?1");
    statement.bind(1, zone.zoneName);
    return statement.step();
}

void CloudDatabase::deleteZone(const RecordZoneID &zone, bool purged) {
    Transaction transaction(*m_connection);
    requireZone(zone.zoneName);
    const std::int64_t sequence = nextSequence();
    for (const char *sql :
         {"DELETE FROM zones WHERE name = ?1", "DELETE FROM records WHERE zone = ?1",
          "DELETE FROM tombstones WHERE zone = ?1"}) {
        Statement(*m_connection, sql).bind(1, zone.zoneName).run();
    }
    Statement(*m_connection,
              "INSERT OR REPLACE INTO zone_tombstones(name, seq, purged) VALUES (?1, ?2, ?3)")
        .bind(1, zone.zoneName)
        .bind(2, sequence)
        .bind(3, static_cast<std::int64_t>(purged ? 1 : 0))
        .run();
    transaction.commit();
}

Record CloudDatabase::saveRecord(const Record &record) {
    const RecordID &id = record.recordID();
    Transaction transaction(*m_connection);
    if (isQuotaFull()) {
        throw CloudError(CloudError::Code::quotaExceeded, "saving " + id.recordName);
    }
    requireZone(id.zoneID.zoneName);

    std::optional<Record> server;
    {
        Statement statement(*m_connection, selectRecord);
        statement.bind(1, id.zoneID.zoneName).bind(2, id.recordName);
        if (statement.step()) {
            server = recordFromRow(statement);
        }
    }
    const std::optional<std::string> tag = changeTagOf(record);
    if (server && tag != changeTagOf(*server)) {
        // A new record over an existing one, or an edit of an older version.
        throw CloudError(CloudError::Code::serverRecordChanged, "saving " + id.recordName,
                         std::move(server));
    }
    if (!server && tag) {
        throw CloudError(CloudError::Code::unknownItem, "saving " + id.recordName);
    }

    const std::int64_t sequence = nextSequence();
    const Date now = Date::now();
    const Date created =
        server ? SystemFields::unarchived(server->systemFields())->creationDate : now;
    Statement(
        *m_connection,
        "INSERT OR REPLACE INTO records(zone, name, type, change_tag, plain_fields, "
        "encrypted_fields, created, modified, seq) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
        .bind(1, id.zoneID.zoneName)
        .bind(2, id.recordName)
        .bind(3, record.recordType())
        .bind(4, changeTagFor(sequence))
        .bind(5, encodeRecordValues(record.values()))
        .bind(6, encodeRecordValues(record.encryptedValues()))
        .bind(7, created.timeIntervalSinceReferenceDate())
        .bind(8, now.timeIntervalSinceReferenceDate())
        .bind(9, sequence)
        .run();
    Statement(*m_connection, "DELETE FROM tombstones WHERE zone = ?1 AND name = ?2")
        .bind(1, id.zoneID.zoneName)
        .bind(2, id.recordName)
        .run();
    transaction.commit();

    Record saved = record;
    saved.setSystemFields(
        SystemFields{record.recordType(), id, changeTagFor(sequence), created, now}.archived());
    return saved;
}

std::int64_t CloudDatabase::deleteRecord(const RecordID &recordID) {
    Transaction transaction(*m_connection);
    requireZone(recordID.zoneID.zoneName);
    std::optional<std::string> type;
    {
        Statement statement(*m_connection,
                            "SELECT type FROM records WHERE zone = ?1 AND name = ?2");
        statement.bind(1, recordID.zoneID.zoneName).bind(2, recordID.recordName);
        if (statement.step()) {
            type = statement.text(0);
        }
    }
    std::int64_t sequence = 0;
    if (type) {
        sequence = nextSequence();
        Statement(*m_connection, "DELETE FROM records WHERE zone = ?1 AND name = ?2")
            .bind(1, recordID.zoneID.zoneName)
            .bind(2, recordID.recordName)
            .run();
        Statement(*m_connection, "INSERT OR REPLACE INTO tombstones(zone, name, type, seq) "
                                 "VALUES (?1, ?2, ?3, ?4)")
            .bind(1, recordID.zoneID.zoneName)
            .bind(2, recordID.recordName)
            .bind(3, *type)
            .bind(4, sequence)
            .run();
    }
    transaction.commit();
    return sequence;
}

bool CloudDatabase::isRefusal(CloudError::Code code) {
    switch (code) {
    case CloudError::Code::unknownItem:
    case CloudError::Code::serverRecordChanged:
    case CloudError::Code::zoneNotFound:
    case CloudError::Code::quotaExceeded:
        return true;
    default:
        return false;
    }
}

CloudDatabase::Modifications
CloudDatabase::modifyRecords(const std::vector<Record> &recordsToSave,
                             const std::vector<RecordID> &recordIDsToDelete) {
    Modifications modifications;
    modifications.saves.reserve(recordsToSave.size());
    modifications.deletions.reserve(recordIDsToDelete.size());
    modifications.deletionSequences.reserve(recordIDsToDelete.size());
    Transaction transaction(*m_connection);
    // Each change is a savepoint of the request: a refused one leaves nothing behind.
    for (const Record &record : recordsToSave) {
        try {
            modifications.saves.emplace_back(saveRecord(record));
        } catch (const CloudError &error) {
            if (!isRefusal(error.code())) {
                throw;
            }
            modifications.saves.emplace_back(error);
        }
    }
    for (const RecordID &recordID : recordIDsToDelete) {
        try {
            modifications.deletionSequences.push_back(deleteRecord(recordID));
            modifications.deletions.emplace_back(std::nullopt);
        } catch (const CloudError &error) {
            if (!isRefusal(error.code())) {
                throw;
            }
            modifications.deletions.emplace_back(error);
            modifications.deletionSequences.push_back(0);
        }
    }
    transaction.commit();
    return modifications;
}

std::optional<Record> CloudDatabase::record(const RecordID &recordID) {
    Statement statement(*m_connection, selectRecord);
    statement.bind(1, recordID.zoneID.zoneName).bind(2, recordID.recordName);
    if (!statement.step()) {
        return std::nullopt;
    }
    return recordFromRow(statement);
}

CloudDatabase::DatabaseChanges CloudDatabase::databaseChanges(std::int64_t since) {
    DatabaseChanges changes;
    // One read transaction, so the token matches what was read.
    Transaction transaction(*m_connection);
    changes.token = currentSequence();
    // A device that has never fetched has nothing of a zone deleted before, so it hears of no
    // deletion.
    if (since > 0) {
        Statement statement(*m_connection,
                            "SELECT name, purged FROM zone_tombstones WHERE seq > ?1 ORDER BY seq");
        statement.bind(1, since);
        while (statement.step()) {
            changes.deletedZones.push_back(
                {zoneNamed(statement.text(0)), statement.integer(1) != 0});
        }
    }
    // A zone counts as modified when it was made, or anything in it changed, after the token.
    Statement statement(*m_connection,
                        "SELECT name FROM zones WHERE seq > ?1 "
                        "OR EXISTS (SELECT 1 FROM records WHERE zone = zones.name AND seq > ?1) "
                        "OR EXISTS (SELECT 1 FROM tombstones WHERE zone = zones.name AND seq > ?1) "
                        "ORDER BY name");
    statement.bind(1, since);
    while (statement.step()) {
        changes.modifiedZones.push_back(zoneNamed(statement.text(0)));
    }
    transaction.commit();
    return changes;
}

CloudDatabase::ZoneChanges CloudDatabase::zoneChanges(const RecordZoneID &zone, std::int64_t since,
                                                      std::size_t limit) {
    ZoneChanges changes;
    Transaction transaction(*m_connection);
    requireZone(zone.zoneName);
    // The records and the tombstones, each in sequence order by its index and one more than
    // asked for (to know whether more are coming), merged: a page costs what it gives, however
    // many changes come after it.
    const auto pageLimit = static_cast<std::int64_t>(limit) + 1;
    Statement records(*m_connection,
                      "SELECT seq, zone, name, type, change_tag, plain_fields, encrypted_fields, "
                      "created, modified FROM records WHERE zone = ?1 AND seq > ?2 "
                      "ORDER BY seq LIMIT ?3");
    records.bind(1, zone.zoneName).bind(2, since).bind(3, pageLimit);
    Statement tombstones(*m_connection, "SELECT seq, zone, name, type FROM tombstones "
                                        "WHERE zone = ?1 AND seq > ?2 ORDER BY seq LIMIT ?3");
    tombstones.bind(1, zone.zoneName).bind(2, since).bind(3, pageLimit);
    bool hasRecord = records.step();
    bool hasTombstone = tombstones.step();
    changes.token = since;
    std::size_t count = 0;
    while (hasRecord || hasTombstone) {
        if (count == limit) {
            changes.moreComing = true;
            break;
        }
        ++count;
        const bool recordFirst =
            hasRecord && (!hasTombstone || records.integer(0) < tombstones.integer(0));
        if (recordFirst) {
            changes.token = records.integer(0);
            changes.modifications.push_back(recordFromRow(records, 1));
            hasRecord = records.step();
        } else {
            changes.token = tombstones.integer(0);
            changes.deletions.push_back(
                {RecordID{tombstones.text(2), zoneNamed(tombstones.text(1))}, tombstones.text(3),
                 changes.token});
            hasTombstone = tombstones.step();
        }
    }
    transaction.commit();
    return changes;
}

void CloudDatabase::setQuotaFull(bool full) {
    Statement(*m_connection, "UPDATE meta SET value = ?1 WHERE key = 'quota_full'")
        .bind(1, static_cast<std::int64_t>(full ? 1 : 0))
        .run();
}

bool CloudDatabase::isQuotaFull() {
    return metaValue("quota_full") != 0;
}

void CloudDatabase::setDiskFull(bool full) {
    if (!full) {
        m_connection->execute("PRAGMA max_page_count = 4294967294");
        return;
    }
    // Room for what is there and nothing more; the write-ahead log grows into the file only at
    // a checkpoint, so one is made now.
    m_connection->execute("PRAGMA wal_checkpoint(TRUNCATE)");
    Statement pages(*m_connection, "PRAGMA page_count");
    const std::int64_t count = pages.step() ? pages.integer(0) : 1;
    m_connection->execute("PRAGMA max_page_count = " + std::to_string(count));
}

} // namespace Platform::Cloud
