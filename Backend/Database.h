#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Backend {

// A failure of the database, with SQLite's message.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value bound to or read from a statement.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

// One row of a result, its columns in the order the statement names them.
class SqlRow {
public:
    explicit SqlRow(std::vector<SqlValue> values)
        : m_values(std::move(values)) {}

    bool isNull(std::size_t column) const;
    std::string text(std::size_t column) const;
    std::optional<std::string> optionalText(std::size_t column) const;
    std::int64_t integer(std::size_t column) const;
    double real(std::size_t column) const;
    std::optional<double> optionalReal(std::size_t column) const;

private:
    std::vector<SqlValue> m_values;
};

// The server's SQLite file. Every statement takes its values as bound parameters, never as
// text pasted into the SQL. Not thread-safe: the server holds one lock around it.
class Database {
public:
    explicit Database(const std::filesystem::path &file);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Runs SQL without parameters (the schema).
    void execute(const std::string &sql);
    // Runs one statement with its parameters and gives its rows.
    std::vector<SqlRow> query(const std::string &sql, const std::vector<SqlValue> &parameters = {});
    // The number of rows the last statement changed.
    std::int64_t changes() const;

private:
    sqlite3 *m_db = nullptr;
};

} // namespace Backend
