#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement. Values reach SQL only through bound parameters (?1, ?2 …); the SQL
// text itself is always a constant of ours. Move-only; finalised when destroyed.
class SqliteStatement {
public:
    SqliteStatement(sqlite3 *database, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) = delete;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Parameter indices start at 1.
    SqliteStatement &bind(int index, std::string_view text);
    SqliteStatement &bind(int index, const std::string &text) {
        return bind(index, std::string_view(text));
    }
    SqliteStatement &bind(int index, const std::optional<std::string> &text);
    SqliteStatement &bind(int index, double number);

    // Runs to the next row: true while there is one, false when done. Throws HistoryStoreError.
    bool step();
    // Runs a statement that gives no rows.
    void run();

    // Columns of the current row, from 0.
    std::string text(int column) const;
    std::optional<std::string> optionalText(int column) const;
    double real(int column) const;
    std::int64_t integer(int column) const;

private:
    sqlite3 *m_database;
    sqlite3_stmt *m_statement = nullptr;
};

// A connection to one SQLite file. Move-only; closed when destroyed (an open transaction is
// rolled back then).
class SqliteDatabase {
public:
    // Opens the file, creating it when missing. Throws HistoryStoreError.
    explicit SqliteDatabase(const std::filesystem::path &file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    // Runs constant SQL without parameters (schema, transactions).
    void execute(std::string_view sql);
    SqliteStatement prepare(std::string_view sql);

    bool inTransaction() const;
    // Rows changed by the last statement.
    std::int64_t changes() const;

private:
    sqlite3 *m_database = nullptr;
};
