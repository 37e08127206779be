#include "Database.h"

#include <memory>
#include <sqlite3.h>

namespace Backend {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};

} // namespace

bool SqlRow::isNull(std::size_t column) const {
    return std::holds_alternative<std::nullptr_t>(m_values.at(column));
}

std::string SqlRow::text(std::size_t column) const {
    const SqlValue &value = m_values.at(column);
    if (const auto *text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto *integer = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*integer);
    }
    return {};
}

std::optional<std::string> SqlRow::optionalText(std::size_t column) const {
    if (isNull(column)) {
        return std::nullopt;
    }
    return text(column);
}

std::int64_t SqlRow::integer(std::size_t column) const {
    const SqlValue &value = m_values.at(column);
    if (const auto *integer = std::get_if<std::int64_t>(&value)) {
        return *integer;
    }
    if (const auto *real = std::get_if<double>(&value)) {
        return static_cast<std::int64_t>(*real);
    }
    return 0;
}

double SqlRow::real(std::size_t column) const {
    const SqlValue &value = m_values.at(column);
    if (const auto *real = std::get_if<double>(&value)) {
        return *real;
    }
    if (const auto *integer = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*integer);
    }
    return 0;
}

std::optional<double> SqlRow::optionalReal(std::size_t column) const {
    if (isNull(column)) {
        return std::nullopt;
    }
    return real(column);
}

Database::Database(const std::filesystem::path &file) {
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError("Cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(m_db, 5000);
    execute("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;");
}

Database::~Database() {
    sqlite3_close(m_db);
}

void Database::execute(const std::string &sql) {
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw DatabaseError(text);
    }
}

std::vector<SqlRow> Database::query(const std::string &sql,
                                    const std::vector<SqlValue> &parameters) {
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) !=
        SQLITE_OK) {
        throw DatabaseError(sqlite3_errmsg(m_db));
    }
    const std::unique_ptr<sqlite3_stmt, StatementDeleter> statement(raw);
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        const int position = static_cast<int>(index) + 1;
        const SqlValue &value = parameters[index];
        int status = SQLITE_OK;
        if (const auto *integer = std::get_if<std::int64_t>(&value)) {
            status = sqlite3_bind_int64(raw, position, *integer);
        } else if (const auto *real = std::get_if<double>(&value)) {
            status = sqlite3_bind_double(raw, position, *real);
        } else if (const auto *text = std::get_if<std::string>(&value)) {
            status = sqlite3_bind_text(raw, position, text->data(), static_cast<int>(text->size()),
                                       SQLITE_TRANSIENT);
        } else {
            status = sqlite3_bind_null(raw, position);
        }
        if (status != SQLITE_OK) {
            throw DatabaseError(sqlite3_errmsg(m_db));
        }
    }

    std::vector<SqlRow> rows;
    for (;;) {
        const int status = sqlite3_step(raw);
        if (status == SQLITE_DONE) {
            return rows;
        }
        if (status != SQLITE_ROW) {
            throw DatabaseError(sqlite3_errmsg(m_db));
        }
        std::vector<SqlValue> values;
        const int columns = sqlite3_column_count(raw);
        for (int column = 0; column < columns; ++column) {
            switch (sqlite3_column_type(raw, column)) {
            case SQLITE_INTEGER:
                values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(raw, column)));
                break;
            case SQLITE_FLOAT:
                values.emplace_back(sqlite3_column_double(raw, column));
                break;
            case SQLITE_NULL:
                values.emplace_back(nullptr);
                break;
            default: {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(raw, column));
                values.emplace_back(std::string(
                    text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, column))));
                break;
            }
            }
        }
        rows.emplace_back(std::move(values));
    }
}

std::int64_t Database::changes() const {
    return sqlite3_changes64(m_db);
}

} // namespace Backend
