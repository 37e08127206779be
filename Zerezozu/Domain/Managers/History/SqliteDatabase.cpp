/*
 * Wraps one SQLite connection and its prepared statements, turning result codes other than success
 * into HistoryStoreError. A database hands out statements through prepare; the caller binds
 * values, steps, and reads columns while step has just returned true. A statement keeps the
 * connection's raw handle for error messages, so it has to be used while its database is alive.
 */
#include "Zerezozu/Domain/Managers/History/SqliteDatabase.h"

#include "Zerezozu/Domain/Managers/History/HistoryStoreError.h"

#include <limits>
#include <sqlite3.h>
#include <utility>

namespace {

// Another instance of the app may hold the file briefly; wait for it rather than fail at once.
constexpr int busyTimeoutMilliseconds = 2000;

// The message is the connection's latest error, so call this before another SQLite call on it can
// replace the text. Without a connection, only the general text for the code is available.
[[noreturn]] void fail(sqlite3 *database, int code, std::string_view what) {
    const char *message = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code);
    throw HistoryStoreError(std::string(what) + ": " + message, code);
}

// SQLite takes these lengths as int; a size above 2147483647 would not survive the cast.
int checkedLength(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw HistoryStoreError("text too long for the history store", SQLITE_TOOBIG);
    }
    return static_cast<int>(text.size());
}

} // namespace

// Compiles only the first statement in the text, as the unread tail is not asked for; execute is
// the one for several.
SqliteStatement::SqliteStatement(sqlite3 *database, std::string_view sql)
    : m_database(database) {
    const int code =
        sqlite3_prepare_v2(database, sql.data(), checkedLength(sql), &m_statement, nullptr);
    if (code != SQLITE_OK) {
        fail(database, code, "prepare");
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

// The source is left with a null statement, which sqlite3_finalize ignores, so the statement is
// finalised once.
SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_database(other.m_database)
    , m_statement(std::exchange(other.m_statement, nullptr)) {}

SqliteStatement &SqliteStatement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may be gone before step
    // runs.
    const int code =
        sqlite3_bind_text(m_statement, index, text.data(), checkedLength(text), SQLITE_TRANSIENT);
    if (code != SQLITE_OK) {
        fail(m_database, code, "bind");
    }
    return *this;
}

// No value is stored as NULL, which optionalText reads back as nullopt.
SqliteStatement &SqliteStatement::bind(int index, const std::optional<std::string> &text) {
    if (text) {
        return bind(index, std::string_view(*text));
    }
    const int code = sqlite3_bind_null(m_statement, index);
    if (code != SQLITE_OK) {
        fail(m_database, code, "bind");
    }
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, double number) {
    const int code = sqlite3_bind_double(m_statement, index, number);
    if (code != SQLITE_OK) {
        fail(m_database, code, "bind");
    }
    return *this;
}

bool SqliteStatement::step() {
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    // Ends the failed run; the connection still holds the statement's error for fail to read.
    sqlite3_reset(m_statement);
    fail(m_database, code, "step");
}

void SqliteStatement::run() {
    while (step()) {
    }
}

// NULL reads as an empty string; use optionalText where the two must differ.
std::string SqliteStatement::text(int column) const {
    return optionalText(column).value_or(std::string());
}

std::optional<std::string> SqliteStatement::optionalText(int column) const {
    if (sqlite3_column_type(m_statement, column) == SQLITE_NULL) {
        return std::nullopt;
    }
    // The text is fetched before its length, so the byte count is that of the UTF-8 form, embedded
    // zero bytes included.
    const auto *characters = sqlite3_column_text(m_statement, column);
    const int length = sqlite3_column_bytes(m_statement, column);
    return std::string(reinterpret_cast<const char *>(characters),
                       static_cast<std::size_t>(length));
}

double SqliteStatement::real(int column) const {
    return sqlite3_column_double(m_statement, column);
}

std::int64_t SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path &file) {
    // NOMUTEX leaves out SQLite's own locking, so only one thread at a time may use the
    // connection. EXRESCODE gives extended codes, starting with the open itself.
    const int code = sqlite3_open_v2(file.c_str(), &m_database,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                         SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                                     nullptr);
    if (code != SQLITE_OK) {
        // A failed open can still leave a handle. Its message is copied before closing, and it is
        // closed here because a throwing constructor gets no destructor call.
        const std::string message =
            m_database != nullptr ? sqlite3_errmsg(m_database) : sqlite3_errstr(code);
        sqlite3_close_v2(m_database);
        m_database = nullptr;
        throw HistoryStoreError("open " + file.string() + ": " + message, code);
    }
    sqlite3_busy_timeout(m_database, busyTimeoutMilliseconds);
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close_v2(m_database);
}

void SqliteDatabase::execute(std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a view does not promise. It runs the statements
    // in turn and stops at the first error, leaving earlier ones in effect unless a transaction is
    // rolled back.
    const std::string text(sql);
    const int code = sqlite3_exec(m_database, text.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        fail(m_database, code, "execute");
    }
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
    return SqliteStatement(m_database, sql);
}

// Autocommit is off between BEGIN and its end. SQLite may roll back by itself on some errors, so
// ask here before sending ROLLBACK.
bool SqliteDatabase::inTransaction() const {
    return sqlite3_get_autocommit(m_database) == 0;
}

// Counts the last finished INSERT, UPDATE or DELETE; a SELECT in between leaves the number as it
// was.
std::int64_t SqliteDatabase::changes() const {
    return sqlite3_changes64(m_database);
}
