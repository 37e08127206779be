#include "Database.h"

#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Backend {

namespace {

// Puts a kept statement back to its start, its parameters cleared, however its use ended.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt *statement)
        : m_statement(statement) {}
    ~StatementReset() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementReset(const StatementReset &) = delete;
    StatementReset &operator=(const StatementReset &) = delete;

private:
    sqlite3_stmt *m_statement;
};

// Makes the file exist with mode 0600 before SQLite opens it: SQLite gives its journal files
// the mode of the database file. A file an earlier run left readable to others is closed up.
void makePrivate(const std::filesystem::path &file) {
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        throw DatabaseError("Cannot open " + file.string());
    }
    const int changed = ::fchmod(descriptor, 0600);
    ::close(descriptor);
    if (changed != 0) {
        throw DatabaseError("Cannot make " + file.string() + " private");
    }
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path journal = file.string() + suffix;
        ::chmod(journal.c_str(), 0600); // absent journals are fine
    }
}

// The most writes one transaction takes, so that a long queue still answers in steps.
constexpr std::size_t maximumBatch = 64;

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

Database::Database(const std::filesystem::path &file, Access access) {
    if (access == Access::readWrite) {
        makePrivate(file);
    }
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError("Cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(m_db, 5000);
    // Every commit is synced to the disk before its answer is sent.
    execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    if (access == Access::readOnly) {
        execute("PRAGMA query_only=ON;");
    }
}

Database::~Database() {
    m_statements.clear();
    sqlite3_close(m_db);
}

void Database::StatementDeleter::operator()(sqlite3_stmt *statement) const {
    sqlite3_finalize(statement);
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
    // A connection asks the same few statements again and again: each is prepared once.
    auto kept = m_statements.find(sql);
    if (kept == m_statements.end()) {
        sqlite3_stmt *prepared = nullptr;
        if (sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK) {
            sqlite3_finalize(prepared);
            throw DatabaseError(sqlite3_errmsg(m_db));
        }
        kept = m_statements.emplace(sql, std::unique_ptr<sqlite3_stmt, StatementDeleter>(prepared))
                   .first;
    }
    sqlite3_stmt *raw = kept->second.get();
    const StatementReset reset(raw);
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

ReaderPool::ReaderPool(std::filesystem::path file, std::size_t kept)
    : m_file(std::move(file))
    , m_kept(kept) {}

ReaderPool::Lease ReaderPool::lease() {
    {
        const std::lock_guard lock(m_mutex);
        if (!m_free.empty()) {
            std::unique_ptr<Database> database = std::move(m_free.back());
            m_free.pop_back();
            return Lease(*this, std::move(database));
        }
    }
    return Lease(*this, std::make_unique<Database>(m_file, Database::Access::readOnly));
}

void ReaderPool::giveBack(std::unique_ptr<Database> database) {
    const std::lock_guard lock(m_mutex);
    if (m_free.size() < m_kept) {
        m_free.push_back(std::move(database));
    }
}

Writer::Writer(const std::filesystem::path &file)
    : m_database(file)
    , m_thread([this] { serve(); }) {}

Writer::~Writer() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void Writer::run(std::function<void(Database &)> work) {
    // Shared with the writer's thread, which may still be inside set_value() when this one has
    // woken and returned.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    submit(std::move(work), [done](std::exception_ptr failure) {
        if (failure) {
            done->set_exception(failure);
        } else {
            done->set_value();
        }
    });
    finished.get();
}

void Writer::submit(std::function<void(Database &)> work,
                    std::function<void(std::exception_ptr)> done) {
    enqueue({std::move(work), std::move(done)});
}

void Writer::post(std::function<void(Database &)> work) {
    enqueue({std::move(work), nullptr});
}

void Writer::enqueue(Job job) {
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_changed.notify_one();
}

void Writer::serve() {
    for (;;) {
        std::vector<Job> batch;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty()) {
                return;
            }
            while (!m_jobs.empty() && batch.size() < maximumBatch) {
                batch.push_back(std::move(m_jobs.front()));
                m_jobs.pop_front();
            }
        }
        runBatch(batch);
    }
}

void Writer::runBatch(std::vector<Job> &batch) {
    std::vector<std::exception_ptr> failures(batch.size());
    try {
        m_database.execute("BEGIN IMMEDIATE");
        for (std::size_t index = 0; index < batch.size(); ++index) {
            m_database.execute("SAVEPOINT job");
            try {
                batch[index].work(m_database);
                m_database.execute("RELEASE job");
            } catch (...) {
                failures[index] = std::current_exception();
                m_database.execute("ROLLBACK TO job");
                m_database.execute("RELEASE job");
            }
        }
        m_database.execute("COMMIT");
    } catch (...) {
        // The transaction as a whole failed: none of its writes stands.
        const std::exception_ptr failure = std::current_exception();
        try {
            m_database.execute("ROLLBACK");
        } catch (const DatabaseError &) {
            // Nothing was begun, or SQLite rolled back by itself.
        }
        for (std::exception_ptr &each : failures) {
            if (!each) {
                each = failure;
            }
        }
    }
    // What a job holds goes before the next job hears it is done, so that one who waits for a
    // later job knows nothing of the earlier ones is still held here.
    for (Job &job : batch) {
        job.work = nullptr;
    }
    for (std::size_t index = 0; index < batch.size(); ++index) {
        if (std::function<void(std::exception_ptr)> done = std::move(batch[index].done)) {
            batch[index].done = nullptr;
            done(failures[index]);
        }
    }
}

} // namespace Backend
