#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform::Cloud {

// The few SQLite calls the record database makes, with bound parameters only. Every failure
// throws CloudError: a database held too long by another process as zoneBusy (it passes), the
// rest as internalError.
class SqliteConnection {
    struct CachedStatement;

public:
    class Statement {
    public:
        Statement(SqliteConnection &connection, std::string_view sql);
        Statement(const Statement &) = delete;
        Statement &operator=(const Statement &) = delete;
        ~Statement();

        Statement &bind(int index, std::string_view text);
        Statement &bind(int index, std::int64_t value);
        Statement &bind(int index, double value);

        // Moves to the next row; false when there is none.
        bool step();
        // Runs a statement that gives no rows.
        void run();

        std::string text(int column) const;
        std::int64_t integer(int column) const;
        double real(int column) const;

    private:
        SqliteConnection &m_connection;
        sqlite3_stmt *m_statement = nullptr;
        // Borrowed from the connection's cache, which keeps it prepared for the next use.
        CachedStatement *m_cached = nullptr;
    };

    // Opens (creating it when needed) the database file in WAL mode, waiting up to
    // `busyTimeoutMilliseconds` for another process's lock.
    SqliteConnection(const std::filesystem::path &file, int busyTimeoutMilliseconds);
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;
    ~SqliteConnection();

    void execute(std::string_view sql);

    // BEGIN IMMEDIATE … COMMIT, rolled back when the scope ends without commit(). Inside another
    // transaction it is a savepoint of it: rolling it back undoes its own changes only, and
    // its changes are kept when the outer one commits.
    class Transaction {
    public:
        explicit Transaction(SqliteConnection &connection);
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        ~Transaction();
        void commit();

    private:
        SqliteConnection &m_connection;
        bool m_nested = false;
        bool m_done = false;
    };

private:
    [[noreturn]] void fail(int result, std::string_view what) const;

    sqlite3 *m_database = nullptr;
    // Each statement text prepared once; a statement in use when its text is asked for again
    // is prepared afresh for that use.
    struct CachedStatement {
        sqlite3_stmt *statement = nullptr;
        bool inUse = false;
    };
    std::unordered_map<std::string, CachedStatement> m_statements;
};

} // namespace Platform::Cloud
