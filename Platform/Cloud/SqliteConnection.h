#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform::Cloud {

// The few SQLite calls the record database makes, with bound parameters only. Every failure
// throws CloudError: a database held too long by another process as zoneBusy (it passes), the
// rest as internalError.
class SqliteConnection {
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
    };

    // Opens (creating it when needed) the database file in WAL mode, waiting up to
    // `busyTimeoutMilliseconds` for another process's lock.
    SqliteConnection(const std::filesystem::path &file, int busyTimeoutMilliseconds);
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;
    ~SqliteConnection();

    void execute(std::string_view sql);

    // BEGIN IMMEDIATE … COMMIT, rolled back when the scope ends without commit().
    class Transaction {
    public:
        explicit Transaction(SqliteConnection &connection);
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        ~Transaction();
        void commit();

    private:
        SqliteConnection &m_connection;
        bool m_done = false;
    };

private:
    [[noreturn]] void fail(int result, std::string_view what) const;

    sqlite3 *m_database = nullptr;
};

} // namespace Platform::Cloud
