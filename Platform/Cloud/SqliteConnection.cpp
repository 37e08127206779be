#include "Platform/Cloud/SqliteConnection.h"

#include "Platform/Cloud/CloudError.h"

#include <sqlite3.h>

namespace Platform::Cloud {

SqliteConnection::SqliteConnection(const std::filesystem::path &file, int busyTimeoutMilliseconds) {
    const int result = sqlite3_open_v2(
        file.c_str(), &m_database,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (result != SQLITE_OK) {
        const std::string message = m_database ? sqlite3_errmsg(m_database) : "out of memory";
        sqlite3_close(m_database);
        m_database = nullptr;
        throw CloudError(CloudError::Code::internalError,
                         "cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(m_database, busyTimeoutMilliseconds);
    execute("PRAGMA journal_mode=WAL");
    execute("PRAGMA synchronous=NORMAL");
}

SqliteConnection::~SqliteConnection() {
    for (auto &[sql, cached] : m_statements) {
        sqlite3_finalize(cached.statement);
    }
    sqlite3_close(m_database);
}

void SqliteConnection::execute(std::string_view sql) {
    char *message = nullptr;
    const int result =
        sqlite3_exec(m_database, std::string(sql).c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (result != SQLITE_OK) {
        fail(result, sql);
    }
}

void SqliteConnection::fail(int result, std::string_view what) const {
    const std::string message = std::string(what) + ": " + sqlite3_errmsg(m_database);
    const int primary = result & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        throw CloudError(CloudError::Code::zoneBusy, message);
    }
    throw CloudError(CloudError::Code::internalError, message);
}

SqliteConnection::Statement::Statement(SqliteConnection &connection, std::string_view sql)
    : m_connection(connection) {
    CachedStatement &cached = connection.m_statements[std::string(sql)];
    if (cached.statement && !cached.inUse) {
        m_statement = cached.statement;
        cached.inUse = true;
        m_cached = &cached;
        return;
    }
    const int result =
        sqlite3_prepare_v3(connection.m_database, sql.data(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        connection.fail(result, sql);
    }
    if (!cached.statement) {
        cached.statement = m_statement;
        cached.inUse = true;
        m_cached = &cached;
    }
}

SqliteConnection::Statement::~Statement() {
    if (!m_cached) {
        sqlite3_finalize(m_statement);
        return;
    }
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_cached->inUse = false;
}

SqliteConnection::Statement &SqliteConnection::Statement::bind(int index, std::string_view text) {
    const int result = sqlite3_bind_text(m_statement, index, text.data(),
                                         static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (result != SQLITE_OK) {
        m_connection.fail(result, "bind");
    }
    return *this;
}

SqliteConnection::Statement &SqliteConnection::Statement::bind(int index, std::int64_t value) {
    const int result = sqlite3_bind_int64(m_statement, index, value);
    if (result != SQLITE_OK) {
        m_connection.fail(result, "bind");
    }
    return *this;
}

SqliteConnection::Statement &SqliteConnection::Statement::bind(int index, double value) {
    const int result = sqlite3_bind_double(m_statement, index, value);
    if (result != SQLITE_OK) {
        m_connection.fail(result, "bind");
    }
    return *this;
}

bool SqliteConnection::Statement::step() {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    m_connection.fail(result, sqlite3_sql(m_statement));
}

void SqliteConnection::Statement::run() {
    while (step()) {
    }
}

std::string SqliteConnection::Statement::text(int column) const {
    const unsigned char *value = sqlite3_column_text(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    return value
               ? std::string(reinterpret_cast<const char *>(value), static_cast<std::size_t>(size))
               : std::string();
}

std::int64_t SqliteConnection::Statement::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

double SqliteConnection::Statement::real(int column) const {
    return sqlite3_column_double(m_statement, column);
}

SqliteConnection::Transaction::Transaction(SqliteConnection &connection)
    : m_connection(connection)
    , m_nested(sqlite3_get_autocommit(connection.m_database) == 0) {
    m_connection.execute(m_nested ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
}

SqliteConnection::Transaction::~Transaction() {
    if (m_done) {
        return;
    }
    if (m_nested) {
        sqlite3_exec(m_connection.m_database, "ROLLBACK TO nested; RELEASE nested", nullptr,
                     nullptr, nullptr);
    } else {
        sqlite3_exec(m_connection.m_database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqliteConnection::Transaction::commit() {
    m_connection.execute(m_nested ? "RELEASE nested" : "COMMIT");
    m_done = true;
}

} // namespace Platform::Cloud
