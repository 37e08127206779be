#include "Zerezozu/Domain/Managers/History/HistorySchema.h"

#include "Zerezozu/Domain/Managers/History/HistoryStoreError.h"
#include "Zerezozu/Domain/Managers/History/SqliteDatabase.h"

#include <string>

namespace HistorySchema {

namespace {

// Dates are seconds since 2001-01-01 (what a Date holds); a coin's design and side are their
// raw values. No constraints beyond SQLite's own row id.
constexpr std::string_view createTables = R"sql(
CREATE TABLE WheelHistory (
    id TEXT NOT NULL,
    createdAt REAL NOT NULL,
    updatedAt REAL NOT NULL,
    zerezozuID TEXT NOT NULL,
    result TEXT NOT NULL,
    icon TEXT,
    zerezozuName TEXT NOT NULL
);
CREATE TABLE NumberHistory (
    id TEXT NOT NULL,
    createdAt REAL NOT NULL,
    updatedAt REAL NOT NULL,
    result TEXT NOT NULL
);
CREATE TABLE CoinHistory (
    id TEXT NOT NULL,
    createdAt REAL NOT NULL,
    updatedAt REAL NOT NULL,
    coinType TEXT NOT NULL,
    result TEXT NOT NULL
);
CREATE TABLE SchemaMetadata (
    key TEXT PRIMARY KEY NOT NULL,
    value TEXT NOT NULL
);
)sql";

// Added beside the record tables of version 1.0.0, to new and existing stores alike; a build
// that does not know them opens the store all the same and leaves them alone.
//   CloudOutbox  the changes the cloud has not confirmed yet, one per record id (the latest):
//                written in the transaction of the change itself, so a change that is saved is
//                never lost to the cloud, whenever the app quits.
//   …ByID        records are looked up and deleted by id when changes arrive from the cloud.
constexpr std::string_view createCloudTables = R"sql(
CREATE TABLE IF NOT EXISTS CloudOutbox (
    id TEXT PRIMARY KEY NOT NULL,
    recordType TEXT NOT NULL,
    change TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS WheelHistoryByID ON WheelHistory (id);
CREATE INDEX IF NOT EXISTS NumberHistoryByID ON NumberHistory (id);
CREATE INDEX IF NOT EXISTS CoinHistoryByID ON CoinHistory (id);
)sql";

void inTransaction(SqliteDatabase &database, const auto &work) {
    database.execute("BEGIN IMMEDIATE");
    try {
        work();
        database.execute("COMMIT");
    } catch (...) {
        if (database.inTransaction()) {
            database.execute("ROLLBACK");
        }
        throw;
    }
}

} // namespace

void prepare(SqliteDatabase &database) {
    // The first read of the file: this is where a file that is no database fails.
    SqliteStatement countTables = database.prepare("SELECT count(*) FROM sqlite_master");
    countTables.step();
    const bool empty = countTables.integer(0) == 0;

    if (empty) {
        inTransaction(database, [&database] {
            database.execute(createTables);
            database.execute(createCloudTables);
            database.prepare("INSERT INTO SchemaMetadata (key, value) VALUES ('version', ?1)")
                .bind(1, version)
                .run();
        });
        return;
    }

    SqliteStatement hasMetadata = database.prepare(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'SchemaMetadata'");
    hasMetadata.step();
    if (hasMetadata.integer(0) == 0) {
        throw HistoryStoreError("the database is not a history store");
    }
    SqliteStatement readVersion =
        database.prepare("SELECT value FROM SchemaMetadata WHERE key = 'version'");
    const std::string found = readVersion.step() ? readVersion.text(0) : std::string();
    if (found != version) {
        throw HistoryStoreError("the history store has schema version \"" + found + "\", not " +
                                std::string(version));
    }
    inTransaction(database, [&database] { database.execute(createCloudTables); });
}

} // namespace HistorySchema
