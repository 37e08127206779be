/*
 * Reads and writes the history records in SQLite and keeps the outbox of changes the cloud has yet
 * to confirm. Local changes open a transaction on first use, write the record and its outbox row
 * together, and announce themselves at once; save() commits and then reports the cloud changes.
 * Changes that come from the cloud use the same transaction but add no outbox rows, so they are
 * not sent back. The Table specializations hold the SQL and column mapping for each type, which
 * the templated methods share.
 */
#include "Zerezozu/Domain/Managers/History/HistoryContext.h"

#include "Zerezozu/Domain/Managers/History/HistoryStoreError.h"
#include "Zerezozu/Domain/Managers/History/SqliteDatabase.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <optional>
#include <string>

namespace {

using ZerezozuCore::Date;

// Each record type's table. Every value goes in through a bound parameter.
template<class History>
struct Table;

// The parameter numbers in bind start at 1 and the column numbers in read at 0, both in the order
// of the SQL texts. A new column therefore has to be added to insert, select, selectByID, bind and
// read alike.
template<>
struct Table<WheelHistory> {
    static constexpr std::string_view recordType = "WheelHistory";
    static constexpr std::string_view insert =
        "INSERT INTO WheelHistory (id, createdAt, updatedAt, zerezozuID, result, icon, "
        "zerezozuName) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
    static constexpr std::string_view remove = "DELETE FROM WheelHistory WHERE id = ?1";
    // The rowid settles equal creation dates: of two records with the same createdAt, the one with
    // the higher rowid comes first.
    static constexpr std::string_view select =
        "SELECT id, createdAt, updatedAt, zerezozuID, result, icon, zerezozuName FROM "
        "WheelHistory ORDER BY createdAt DESC, rowid DESC";
    static constexpr std::string_view selectByID =
        "SELECT id, createdAt, updatedAt, zerezozuID, result, icon, zerezozuName FROM "
        "WheelHistory WHERE id = ?1 LIMIT 1";
    // OR IGNORE leaves an outbox row that is already there for an id as it is. The literals must
    // match recordType and the word changeText gives for a save.
    static constexpr std::string_view markUnsent =
        "INSERT OR IGNORE INTO CloudOutbox (id, recordType, change) "
        "SELECT id, 'WheelHistory', 'save' FROM WheelHistory ORDER BY rowid";

    static void bind(SqliteStatement &statement, const WheelHistory &record) {
        statement.bind(1, record.id())
            .bind(2, record.createdAt().timeIntervalSinceReferenceDate())
            .bind(3, record.updatedAt().timeIntervalSinceReferenceDate())
            .bind(4, record.zerezozuID())
            .bind(5, record.result())
            .bind(6, record.icon())
            .bind(7, record.zerezozuName());
    }
    // The icon is read with optionalText, so a NULL column stays "no icon" instead of turning into
    // an empty text.
    static std::optional<WheelHistory> read(const SqliteStatement &row) {
        return WheelHistory::restored({
            .id = row.text(0),
            .createdAt = Date::fromTimeIntervalSinceReferenceDate(row.real(1)),
            .updatedAt = Date::fromTimeIntervalSinceReferenceDate(row.real(2)),
            .zerezozuID = row.text(3),
            .result = row.text(4),
            .icon = row.optionalText(5),
            .zerezozuName = row.text(6),
        });
    }
};

template<>
struct Table<NumberHistory> {
    static constexpr std::string_view recordType = "NumberHistory";
    static constexpr std::string_view insert =
        "INSERT INTO NumberHistory (id, createdAt, updatedAt, result) VALUES (?1, ?2, ?3, ?4)";
    static constexpr std::string_view remove = "DELETE FROM NumberHistory WHERE id = ?1";
    static constexpr std::string_view select =
        "SELECT id, createdAt, updatedAt, result FROM NumberHistory "
        "ORDER BY createdAt DESC, rowid DESC";
    static constexpr std::string_view selectByID =
        "SELECT id, createdAt, updatedAt, result FROM NumberHistory WHERE id = ?1 LIMIT 1";
    static constexpr std::string_view markUnsent =
        "INSERT OR IGNORE INTO CloudOutbox (id, recordType, change) "
        "SELECT id, 'NumberHistory', 'save' FROM NumberHistory ORDER BY rowid";

    // Dates are stored as plain numbers relative to the reference date, which read turns back into
    // dates and ORDER BY can compare directly.
    static void bind(SqliteStatement &statement, const NumberHistory &record) {
        statement.bind(1, record.id())
            .bind(2, record.createdAt().timeIntervalSinceReferenceDate())
            .bind(3, record.updatedAt().timeIntervalSinceReferenceDate())
            .bind(4, record.result());
    }
    static std::optional<NumberHistory> read(const SqliteStatement &row) {
        return NumberHistory::restored({
            .id = row.text(0),
            .createdAt = Date::fromTimeIntervalSinceReferenceDate(row.real(1)),
            .updatedAt = Date::fromTimeIntervalSinceReferenceDate(row.real(2)),
            .result = row.text(3),
        });
    }
};

template<>
struct Table<CoinHistory> {
    static constexpr std::string_view recordType = "CoinHistory";
    static constexpr std::string_view insert =
        "INSERT INTO CoinHistory (id, createdAt, updatedAt, coinType, result) "
        "VALUES (?1, ?2, ?3, ?4, ?5)";
    static constexpr std::string_view remove = "DELETE FROM CoinHistory WHERE id = ?1";
    static constexpr std::string_view select =
        "SELECT id, createdAt, updatedAt, coinType, result FROM CoinHistory "
        "ORDER BY createdAt DESC, rowid DESC";
    static constexpr std::string_view selectByID =
        "SELECT id, createdAt, updatedAt, coinType, result FROM CoinHistory WHERE id = ?1 LIMIT 1";
    static constexpr std::string_view markUnsent =
        "INSERT OR IGNORE INTO CloudOutbox (id, recordType, change) "
        "SELECT id, 'CoinHistory', 'save' FROM CoinHistory ORDER BY rowid";

    // The design and the side are stored as raw values, the same form that the cloud record
    // carries.
    static void bind(SqliteStatement &statement, const CoinHistory &record) {
        statement.bind(1, record.id())
            .bind(2, record.createdAt().timeIntervalSinceReferenceDate())
            .bind(3, record.updatedAt().timeIntervalSinceReferenceDate())
            .bind(4, rawValue(record.coinType()))
            .bind(5, rawValue(record.result()));
    }
    // A design or side this version does not know (written by a newer one) leaves the row out.
    static std::optional<CoinHistory> read(const SqliteStatement &row) {
        const std::optional<CoinType> coinType = coinTypeFromRawValue(row.text(3));
        const std::optional<CoinSide> result = coinSideFromRawValue(row.text(4));
        if (!coinType || !result) {
            Log::warn("Skipped a coin history record with the design \"" + row.text(3) +
                      "\" and the side \"" + row.text(4) + "\"");
            // The row itself stays in the table. fetch() passes over it and record() reports it
            // like a missing one.
            return std::nullopt;
        }
        return CoinHistory::restored({
            .id = row.text(0),
            .createdAt = Date::fromTimeIntervalSinceReferenceDate(row.real(1)),
            .updatedAt = Date::fromTimeIntervalSinceReferenceDate(row.real(2)),
            .coinType = *coinType,
            .result = *result,
        });
    }
};

// OR REPLACE lets a later change of an id take the place of its earlier outbox row: a record
// inserted and then removed before it was sent leaves only the deletion.
constexpr std::string_view recordUnsentChange =
    "INSERT OR REPLACE INTO CloudOutbox (id, recordType, change) VALUES (?1, ?2, ?3)";

// These words are stored in the outbox and are also spelled out in the markUnsent texts,
// unsentCloudChanges() and insertFromCloud(), so they have to change together.
std::string_view changeText(HistoryCloudChange::Kind kind) {
    return kind == HistoryCloudChange::Kind::save ? "save" : "delete";
}

} // namespace

HistoryContext::HistoryContext(SqliteDatabase &database)
    : m_database(database) {}

HistoryContext::~HistoryContext() = default;

void HistoryContext::beginChanges() {
    // Pending changes are an open transaction: the context's own reads see them, the file gets
    // them on save.
    if (!m_database.inTransaction()) {
        // SQLite refuses a BEGIN inside an open transaction, so further changes join the one
        // already running.
        m_database.execute("BEGIN");
    }
}

// Needs the transaction opened by beginChanges(), so that the record and its outbox row are
// committed or lost together. The list in memory is what save() reports after the commit.
void HistoryContext::recordUnsent(HistoryCloudChange change) {
    m_database.prepare(recordUnsentChange)
        .bind(1, change.id)
        .bind(2, change.recordType)
        .bind(3, changeText(change.kind))
        .run();
    // Moved only now, since the statement above still binds from the change.
    m_unsavedCloudChanges.push_back(std::move(change));
}

// Announces the record before it is saved, which works because reads through this context already
// see the open transaction. If the insert throws, neither an outbox row nor a signal follows.
template<ZerezozuHistory History>
void HistoryContext::insert(const History &record) {
    beginChanges();
    SqliteStatement statement = m_database.prepare(Table<History>::insert);
    Table<History>::bind(statement, record);
    statement.run();
    recordUnsent(
        {HistoryCloudChange::Kind::save, std::string(Table<History>::recordType), record.id()});
    emit changed();
}

template<ZerezozuHistory History>
void HistoryContext::remove(const History &record) {
    beginChanges();
    m_database.prepare(Table<History>::remove).bind(1, record.id()).run();
    // The count belongs to the last statement run, so it is read before recordUnsent() runs
    // another. A record that was not stored causes no deletion in the cloud and no signal.
    if (m_database.changes() > 0) {
        recordUnsent({HistoryCloudChange::Kind::remove, std::string(Table<History>::recordType),
                      record.id()});
        emit changed();
    }
}

// Commits everything pending, whoever began it, and does nothing without an open transaction.
// cloudChangesSaved goes out only after the commit, so a receiver never queues a change that the
// file does not hold.
void HistoryContext::save() {
    if (!m_database.inTransaction()) {
        return;
    }
    try {
        m_database.execute("COMMIT");
    } catch (const HistoryStoreError &) {
        // Some failures roll the transaction back: what the context holds went with it.
        if (!m_database.inTransaction()) {
            m_unsavedCloudChanges.clear();
            emit changed();
        }
        // If the transaction is still open at this point, the changes and their list are kept and
        // a later save() can try again.
        throw;
    }
    if (!m_unsavedCloudChanges.empty()) {
        // The list is emptied before the signal, so that a receiver which changes and saves
        // records again starts with a fresh one and nothing is reported twice.
        std::vector<HistoryCloudChange> saved = std::move(m_unsavedCloudChanges);
        m_unsavedCloudChanges.clear();
        emit cloudChangesSaved(saved);
    }
}

// None means either that no row has this id or that the row's values could not be read.
template<ZerezozuHistory History>
std::optional<History> HistoryContext::record(const std::string &id) const {
    SqliteStatement statement = m_database.prepare(Table<History>::selectByID);
    statement.bind(1, id);
    if (!statement.step()) {
        return std::nullopt;
    }
    return Table<History>::read(statement);
}

// Gives the changes in rowid order. It reads through the same database as the writes, so rows of a
// still open transaction are included.
std::vector<HistoryCloudChange> HistoryContext::unsentCloudChanges() const {
    std::vector<HistoryCloudChange> changes;
    SqliteStatement statement =
        m_database.prepare("SELECT change, recordType, id FROM CloudOutbox ORDER BY rowid");
    while (statement.step()) {
        // Any word other than "save" counts as a deletion.
        changes.push_back({statement.text(0) == "save" ? HistoryCloudChange::Kind::save
                                                       : HistoryCloudChange::Kind::remove,
                           statement.text(1), statement.text(2)});
    }
    return changes;
}

// Fills the outbox from all three tables in one transaction. These rows do not enter
// m_unsavedCloudChanges, so cloudChangesSaved does not name them; they are found through
// unsentCloudChanges().
void HistoryContext::markAllUnsent() {
    beginChanges();
    m_database.execute(Table<WheelHistory>::markUnsent);
    m_database.execute(Table<NumberHistory>::markUnsent);
    m_database.execute(Table<CoinHistory>::markUnsent);
    save();
}

// Matches the kind as well as the id. Suppose the save of "a" is sent and "a" is deleted here
// before the confirmation arrives: the outbox row now says "delete", the confirmed "save" matches
// nothing, and the deletion stays queued.
void HistoryContext::markSent(const std::vector<HistoryCloudChange> &changes) {
    if (changes.empty()) {
        return;
    }
    beginChanges();
    for (const HistoryCloudChange &change : changes) {
        // Only the change that was sent: one that took its place since is still to send.
        m_database.prepare("DELETE FROM CloudOutbox WHERE id = ?1 AND change = ?2")
            .bind(1, change.id)
            .bind(2, changeText(change.kind))
            .run();
    }
    save();
}

// Expects the transaction of applyCloudChanges() and returns whether a row was added, which
// decides if the lists are told.
template<ZerezozuHistory History>
bool HistoryContext::insertFromCloud(const History &record) {
    // The parameter hides the method of the same name, hence the explicit this.
    if (this->record<History>(record.id())) {
        return false; // records never change: the one here is the same
    }
    // Without this check, a record fetched before its deletion reached the cloud would reappear in
    // the history.
    SqliteStatement deletedHere =
        m_database.prepare("SELECT 1 FROM CloudOutbox WHERE id = ?1 AND change = 'delete'");
    deletedHere.bind(1, record.id());
    if (deletedHere.step()) {
        return false; // deleted here, and the deletion is on its way
    }
    // Unlike insert(), this does not call recordUnsent(), or each arriving record would be
    // uploaded again.
    SqliteStatement statement = m_database.prepare(Table<History>::insert);
    Table<History>::bind(statement, record);
    statement.run();
    return true;
}

// Applies a batch in one transaction and emits changed at most once, after the commit. Insertions
// come before deletions, so an id that appears in both ends up removed. Local changes still
// pending are committed along with it.
void HistoryContext::applyCloudChanges(const CloudChanges &changes) {
    beginChanges();
    bool changedAny = false;
    for (const WheelHistory &record : changes.wheelHistories) {
        // The call stands left of the || on purpose: the other way round, the first success would
        // short-circuit and the remaining records would not be inserted.
        changedAny = insertFromCloud(record) || changedAny;
    }
    for (const NumberHistory &record : changes.numberHistories) {
        changedAny = insertFromCloud(record) || changedAny;
    }
    for (const CoinHistory &record : changes.coinHistories) {
        changedAny = insertFromCloud(record) || changedAny;
    }
    // A deletion names only an id and no type, so each table is tried.
    for (const std::string &id : changes.deletedIDs) {
        for (const std::string_view remove :
             {Table<WheelHistory>::remove, Table<NumberHistory>::remove,
              Table<CoinHistory>::remove}) {
            m_database.prepare(remove).bind(1, id).run();
            changedAny = m_database.changes() > 0 || changedAny;
        }
        // Gone everywhere: nothing of it is left to send.
        m_database.prepare("DELETE FROM CloudOutbox WHERE id = ?1").bind(1, id).run();
    }
    save();
    if (changedAny) {
        emit changed();
    }
}

// Empties the outbox along with the records, so that no earlier save or deletion is sent
// afterwards. The local removals are not recorded as deletions either.
void HistoryContext::removeAllFromCloud() {
    beginChanges();
    m_database.execute("DELETE FROM WheelHistory; DELETE FROM NumberHistory; "
                       "DELETE FROM CoinHistory; DELETE FROM CloudOutbox;");
    save();
    emit changed();
}

// True from the first beginChanges() until the transaction ends, even if the statements in between
// matched no row.
bool HistoryContext::hasChanges() const {
    return m_database.inTransaction();
}

// The filter runs on decoded records, not in SQL, so every row of the table is read whatever it
// selects. An empty function means no filter and is tested first, because calling it would throw.
template<ZerezozuHistory History>
std::vector<History>
HistoryContext::fetch(const std::function<bool(const History &)> &filter) const {
    std::vector<History> records;
    SqliteStatement statement = m_database.prepare(Table<History>::select);
    while (statement.step()) {
        std::optional<History> record = Table<History>::read(statement);
        if (record && (!filter || filter(*record))) {
            records.push_back(std::move(*record));
        }
    }
    return records;
}

// The template bodies are visible only here, so other sources can link just the types listed
// below. A new record type needs a Table specialization and its own lines here; insertFromCloud()
// is instantiated by its use in applyCloudChanges().
template void HistoryContext::insert(const WheelHistory &);
template void HistoryContext::insert(const NumberHistory &);
template void HistoryContext::insert(const CoinHistory &);
template void HistoryContext::remove(const WheelHistory &);
template void HistoryContext::remove(const NumberHistory &);
template void HistoryContext::remove(const CoinHistory &);
template std::optional<WheelHistory> HistoryContext::record(const std::string &) const;
template std::optional<NumberHistory> HistoryContext::record(const std::string &) const;
template std::optional<CoinHistory> HistoryContext::record(const std::string &) const;
template std::vector<WheelHistory>
HistoryContext::fetch(const std::function<bool(const WheelHistory &)> &) const;
template std::vector<NumberHistory>
HistoryContext::fetch(const std::function<bool(const NumberHistory &)> &) const;
template std::vector<CoinHistory>
HistoryContext::fetch(const std::function<bool(const CoinHistory &)> &) const;
