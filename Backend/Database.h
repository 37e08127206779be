#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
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

// One connection to the server's SQLite file. Every statement takes its values as bound
// parameters, never as text pasted into the SQL. A connection serves one thread at a time.
class Database {
public:
    enum class Access { readWrite, readOnly };
    // Opens the file, creating it when missing; the file and its journal are readable by this
    // user alone (mode 0600), also when an earlier run left them open to others.
    explicit Database(const std::filesystem::path &file, Access access = Access::readWrite);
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
    struct StatementDeleter {
        void operator()(sqlite3_stmt *statement) const;
    };

    sqlite3 *m_db = nullptr;
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, StatementDeleter>> m_statements;
};

// Connections for reading, one per request that reads at a time: WAL lets any number of them
// read while the writer writes. A connection given back is kept for the next request, up to
// `kept` of them.
class ReaderPool {
public:
    ReaderPool(std::filesystem::path file, std::size_t kept);

    class Lease {
    public:
        Lease(ReaderPool &pool, std::unique_ptr<Database> database)
            : m_pool(pool)
            , m_database(std::move(database)) {}
        ~Lease() { m_pool.giveBack(std::move(m_database)); }
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;
        Database &operator*() const { return *m_database; }

    private:
        ReaderPool &m_pool;
        std::unique_ptr<Database> m_database;
    };
    Lease lease();

private:
    void giveBack(std::unique_ptr<Database> database);

    std::filesystem::path m_file;
    std::size_t m_kept;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Database>> m_free;
};

// The one connection that writes, on a thread of its own. Writes are run in the order they
// arrive, and all that are waiting when a transaction starts share it: each in a savepoint of
// its own, so one that fails is undone alone, and one commit (one sync to the disk) makes them
// all durable. Under load a write therefore costs far less than a sync of its own.
class Writer {
public:
    explicit Writer(const std::filesystem::path &file);
    // Runs what is still waiting, then closes the connection.
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    // Runs `work` on the writer's connection and returns once its changes are committed;
    // rethrows what `work` threw (its changes undone) or what failed the commit.
    void run(std::function<void(Database &)> work);
    // Runs `work` later and calls `done` on the writer's thread once its changes are committed,
    // with none, or with what `work` threw (its changes undone) or what failed the commit.
    // Nothing of either is kept once `done` has returned.
    void submit(std::function<void(Database &)> work, std::function<void(std::exception_ptr)> done);
    // Runs `work` later and waits for nothing; a failure is dropped.
    void post(std::function<void(Database &)> work);

private:
    struct Job {
        std::function<void(Database &)> work;
        // None for a posted job.
        std::function<void(std::exception_ptr)> done;
    };
    void enqueue(Job job);
    void serve();
    void runBatch(std::vector<Job> &batch);

    Database m_database;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace Backend
