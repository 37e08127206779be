// Cloud sync at size, as a user has it: the real store, sync manager and engine over a
// simulated cloud root, on the Qt main loop, the engine syncing by itself and polling as the
// app's does. For 1 000, 10 000, 30 000 and 100 000 decisions of 20 options
// (benchmarks/LargeUserData.h):
//   - the first upload to an empty cloud root: set-up with sync on, then the fetch and send the
//     app runs when it becomes active, until everything is confirmed and the store is written;
//   - the fetch the same device runs next, which brings back what it has just sent: it must
//     change nothing, so the store file is not written again;
//   - a second device's catch-up: an empty store on the same cloud root, set up and synced until
//     every decision is in its list and the store is written.
// Each figure beside its floor from the same run: inserting as many rows of the same size (the
// records' mean size in the cloud database) into a SQLite file in one transaction, in the
// record database's own journal mode. Beside the times:
//   - the longest stall of the main thread during the upload and the catch-up (the greatest
//     lateness of a 5 ms timer on it), against a fixed goal;
//   - the process's peak resident memory during each, against the store file's size;
//   - the bytes the upload writes (store, sync state and cloud database together), against the
//     bytes the floor's insert writes.
//
// Both syncs wait on the disk, whose speed varies from moment to moment on a shared machine, so
// each count is measured three times: every figure is the median of its three, as the floor's
// is, and the stall and the memory the greatest of the three.
//
//   SyncBenchmark [--counts 1000,10000] [--runs 3]

#include "Figures.h"
#include "LargeUserData.h"
#include "Platform/AppLifecycle/TerminationSignals.h"
#include "Platform/Cloud/CloudAccounts.h"
#include "Platform/Defaults/LargeBuffers.h"
#include "Platform/Defaults/PrivateFiles.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Dispatch/MainQueueScheduler.h"
#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Domain/Store/LiveZerezozuStoreCloudSync.h"
#include "Zerezozu/Domain/Store/SyncManager.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Logger.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The log lines of a run are the benchmark's noise, not its output.
class QuietLogger : public ZerezozuCore::ZerezozuLoggerProtocol {
public:
    void debug(std::string_view, std::string_view) override {}
    void info(std::string_view, std::string_view) override {}
    void warn(std::string_view message, std::string_view) override { print(message); }
    void error(std::string_view message, std::string_view) override { print(message); }

private:
    static void print(std::string_view message) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
};

// One installation: a store in its own Documents folder and a sync manager with defaults of
// its own, over the cloud root in WHEELWISE_CLOUD.
class Device {
public:
    Device(const fs::path &home, ZerezozuCore::Scheduler &scheduler)
        // A suite of its own for every count's device, so that no run starts from another's state.
        : m_defaults(*Platform::UserDefaults::suite("sync-benchmark-" +
                                                    home.parent_path().filename().string() + "-" +
                                                    home.filename().string())) {
        manager = std::make_unique<SyncManager>(m_defaults, SyncManager::liveEngineFactory());
        ZerezozuStore::Environment environment;
        environment.documentsFolder = home / "Documents";
        environment.scheduler = &scheduler;
        store = std::make_unique<ZerezozuStore>(
            std::string(ZerezozuStore::defaultStoreFileName), ZerezozuStoreReducer(),
            std::make_unique<DefaultZerezozuStoreEffectExecutor>(
                DefaultZerezozuStoreEffectExecutor::Dependencies{
                    .cloudSync = std::make_shared<LiveZerezozuStoreCloudSync>(*manager)}),
            std::move(environment));
    }

    ~Device() { store->waitForPendingWrites(); }

    // Set-up with sync on, then the sync the app runs when it becomes active, to its end.
    void setUpAndSync() {
        manager->setup(store.get(), true);
        QCoro::waitFor(manager->performSync());
        waitForWrites();
    }

    // Until the store file is written, with the main loop running meanwhile as it does in the
    // app: the wait itself is no stall of the main thread.
    void waitForWrites() {
        std::atomic<bool> written = false;
        std::thread waiter([this, &written] {
            store->waitForPendingWrites();
            written = true;
        });
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&loop, &written] {
            if (written) {
                loop.quit();
            }
        });
        poll.start(1);
        loop.exec();
        waiter.join();
    }

    bool hasPendingChanges() const {
        const auto &state = manager->syncEngine()->state();
        return state.pendingRecordZoneChangeCount() > 0 || !state.pendingDatabaseChanges().empty();
    }

    std::unique_ptr<SyncManager> manager;
    std::unique_ptr<ZerezozuStore> store;

private:
    Platform::UserDefaults m_defaults;
};

// The greatest lateness of a repeating 5 ms timer on the main thread while it runs.
class StallMeter {
public:
    StallMeter() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last - 5'000'000);
            m_last = now;
        });
        m_clock.start();
        m_last = m_clock.nsecsElapsed();
        m_timer.start();
    }

    double longestMilliseconds() const { return static_cast<double>(m_longest) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// The sum of the numbers after "<key>:" on the lines of these keys in a /proc file such as
// /proc/self/status, read once; a key without a line counts zero.
long long procValue(const fs::path &file, std::initializer_list<std::string_view> keys) {
    std::ifstream lines(file);
    std::string line;
    long long sum = 0;
    while (std::getline(lines, line)) {
        for (const std::string_view key : keys) {
            if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == ':') {
                sum += std::strtoll(line.c_str() + key.size() + 1, nullptr, 10);
            }
        }
    }
    return sum;
}

// The bytes this process has handed to write() so far, to any file.
double writtenMebibytes() {
    return static_cast<double>(procValue("/proc/self/io", {"wchar"})) / (1024.0 * 1024.0);
}

// The peak resident memory of this process since the last reset, in MiB; a reset starts it
// again from what is resident now.
class PeakMemory {
public:
    PeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

    static double mebibytes() {
        return static_cast<double>(procValue("/proc/self/status", {"VmHWM"})) / 1024.0;
    }
};

void writeStore(const fs::path &home, int decisions) {
    const fs::path file = home / "Documents" / std::string(ZerezozuStore::defaultStoreFileName);
    const std::string bytes =
        ZerezozuCore::JsonEncoder().encode(Benchmarks::makeLargeUserData(decisions));
    if (Platform::PrivateFiles::createFolders(file.parent_path()) ||
        Platform::PrivateFiles::replaceAtomically(file, bytes)) {
        std::fprintf(stderr, "SyncBenchmark: cannot write %s\n", file.c_str());
        std::exit(1);
    }
}

void check(int result, sqlite3 *database, const char *what) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        std::fprintf(stderr, "SyncBenchmark: %s: %s\n", what, sqlite3_errmsg(database));
        std::exit(1);
    }
}

// The signed-in account's cloud database, read-only; none while it does not exist.
sqlite3 *openCloudDatabase(const fs::path &cloudRoot) {
    const Platform::Cloud::CloudAccounts accounts(cloudRoot);
    const std::optional<std::string> account = accounts.signedInAccount();
    if (!account || !fs::exists(accounts.databaseFile(*account))) {
        return nullptr;
    }
    sqlite3 *database = nullptr;
    if (sqlite3_open_v2(accounts.databaseFile(*account).c_str(), &database, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(database);
        return nullptr;
    }
    // The upload being measured writes it meanwhile.
    sqlite3_busy_timeout(database, 1000);
    return database;
}

// The records' count and mean size (their field texts) in the account's cloud database.
std::pair<int, double> recordSizes(const fs::path &cloudRoot) {
    sqlite3 *database = openCloudDatabase(cloudRoot);
    if (database == nullptr) {
        std::fprintf(stderr, "SyncBenchmark: no cloud database at %s\n", cloudRoot.c_str());
        std::exit(1);
    }
    sqlite3_stmt *statement = nullptr;
    check(sqlite3_prepare_v2(database,
                             "SELECT count(*), avg(length(name) + length(plain_fields) + "
                             "length(encrypted_fields)) FROM records",
                             -1, &statement, nullptr),
          database, "prepare");
    check(sqlite3_step(statement), database, "step");
    const std::pair<int, double> sizes{sqlite3_column_int(statement, 0),
                                       sqlite3_column_double(statement, 1)};
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return sizes;
}

// How many records the account's cloud database holds; zero while there is none. Only counts:
// it is asked every few milliseconds while an upload runs.
int cloudRecordCount(const fs::path &cloudRoot) {
    sqlite3 *database = openCloudDatabase(cloudRoot);
    int count = 0;
    sqlite3_stmt *statement = nullptr;
    if (database != nullptr &&
        sqlite3_prepare_v2(database, "SELECT count(*) FROM records", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        count = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return count;
}

// The floor: `rows` rows of `size` bytes into a new SQLite file in one transaction, with the
// record database's journal mode and synchronous setting; the median of three.
struct Floor {
    double milliseconds = 0;
    double writtenMebibytes = 0; // by one insert
};

Floor floorOf(const fs::path &folder, int rows, std::size_t size) {
    std::vector<double> times;
    const double writtenBefore = writtenMebibytes();
    for (int run = 0; run < 3; ++run) {
        const fs::path file = folder / ("floor-" + std::to_string(run) + ".sqlite");
        fs::remove(file);
        const Clock::time_point start = Clock::now();
        sqlite3 *database = nullptr;
        check(sqlite3_open(file.c_str(), &database), database, "open");
        check(sqlite3_exec(database,
                           "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                           "CREATE TABLE rows(name TEXT PRIMARY KEY, value TEXT NOT NULL);",
                           nullptr, nullptr, nullptr),
              database, "schema");
        check(sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr), database, "begin");
        sqlite3_stmt *insert = nullptr;
        check(sqlite3_prepare_v2(database, "INSERT INTO rows(name, value) VALUES (?1, ?2)", -1,
                                 &insert, nullptr),
              database, "prepare");
        const std::string value(size, 'x');
        for (int row = 0; row < rows; ++row) {
            const std::string name = "row-" + std::to_string(row);
            sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, value.c_str(), static_cast<int>(value.size()),
                              SQLITE_STATIC);
            check(sqlite3_step(insert), database, "insert");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        check(sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr), database, "commit");
        sqlite3_close(database);
        times.push_back(millisecondsSince(start));
    }
    std::sort(times.begin(), times.end());
    return {times[1], (writtenMebibytes() - writtenBefore) / static_cast<double>(times.size())};
}

struct Figures {
    double upload = 0;
    double catchUp = 0;
    double floor = 0;
    double uploadStall = 0;
    double catchUpStall = 0;
    double storeFileMebibytes = 0;
    double uploadPeakMemory = 0;
    double catchUpPeakMemory = 0;
    double uploadWritten = 0;
    double floorWritten = 0;
    double fetchBack = 0;
    bool fetchBackWroteTheStore = false;
};

Figures measure(const fs::path &root, int decisions, int run,
                Platform::MainQueueScheduler &scheduler) {
    const std::string label = std::to_string(decisions);
    const fs::path folder = root / (label + "-" + std::to_string(run));
    const fs::path cloud = folder / "cloud";
    ::setenv("WHEELWISE_CLOUD", cloud.c_str(), 1);
    writeStore(folder / "first", decisions);

    Figures figures;
    const fs::path firstStore =
        folder / "first" / "Documents" / std::string(ZerezozuStore::defaultStoreFileName);
    figures.storeFileMebibytes = static_cast<double>(fs::file_size(firstStore)) / (1024.0 * 1024.0);
    {
        Device first(folder / "first", scheduler);
        first.store->load();
        first.store->waitForPendingWrites();
        const double writtenBefore = writtenMebibytes();
        const PeakMemory peak;
        const StallMeter stalls;
        const Clock::time_point start = Clock::now();
        first.setUpAndSync();
        figures.upload = millisecondsSince(start);
        figures.uploadStall = stalls.longestMilliseconds();
        figures.uploadPeakMemory = PeakMemory::mebibytes();
        figures.uploadWritten = writtenMebibytes() - writtenBefore;
        if (first.hasPendingChanges()) {
            std::fprintf(stderr, "SyncBenchmark: the upload of %d left changes pending\n",
                         decisions);
            std::exit(1);
        }
        // The next fetch meets every record the upload sent.
        const fs::file_time_type written = fs::last_write_time(firstStore);
        const Clock::time_point fetchStart = Clock::now();
        QCoro::waitFor(first.manager->performSync());
        first.waitForWrites();
        figures.fetchBack = millisecondsSince(fetchStart);
        figures.fetchBackWroteTheStore = fs::last_write_time(firstStore) != written;
    }
    {
        Device second(folder / "second", scheduler);
        second.store->load();
        const PeakMemory peak;
        const StallMeter stalls;
        const Clock::time_point start = Clock::now();
        second.setUpAndSync();
        figures.catchUp = millisecondsSince(start);
        figures.catchUpStall = stalls.longestMilliseconds();
        figures.catchUpPeakMemory = PeakMemory::mebibytes();
        const std::size_t received = second.store->userData().zerezozuList().size();
        if (received != static_cast<std::size_t>(decisions)) {
            std::fprintf(stderr, "SyncBenchmark: the second device has %zu of %d decisions\n",
                         received, decisions);
            std::exit(1);
        }
    }
    const auto [records, meanSize] = recordSizes(cloud);
    const Floor floor = floorOf(folder, records, static_cast<std::size_t>(meanSize));
    figures.floor = floor.milliseconds;
    figures.floorWritten = floor.writtenMebibytes;
    std::printf(
        "%d decisions, run %d (%d records of %.0f bytes, store file %.1f MiB): upload "
        "%.1f ms (stall %.1f ms, peak %.0f MiB, %.0f MiB written), fetch after it %.1f ms "
        "(%s), catch-up %.1f ms (stall %.1f ms, peak %.0f MiB), floor %.1f ms (%.0f MiB "
        "written)\n",
        decisions, run + 1, records, meanSize, figures.storeFileMebibytes, figures.upload,
        figures.uploadStall, figures.uploadPeakMemory, figures.uploadWritten, figures.fetchBack,
        figures.fetchBackWroteTheStore ? "wrote the store" : "no store write", figures.catchUp,
        figures.catchUpStall, figures.catchUpPeakMemory, figures.floor, figures.floorWritten);
    std::fflush(stdout);
    std::error_code ignored;
    fs::remove_all(folder, ignored); // the next run's disk starts as free as this one's
    return figures;
}

// The context switches of every thread of this process so far: each is a thread woken (or
// made to wait), so their growth over a quiet time counts the process's wake-ups.
long contextSwitches() {
    long long total = 0;
    for (const fs::directory_entry &task : fs::directory_iterator("/proc/self/task")) {
        total += procValue(task.path() / "status",
                           {"voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"});
    }
    return static_cast<long>(total);
}

// The wake-ups a second of this process while the main loop runs for `seconds` with nothing
// to do but what is set up already.
double wakeUpsPerSecond(int seconds) {
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    const long before = contextSwitches();
    loop.exec();
    return static_cast<double>(contextSwitches() - before) / seconds;
}

struct IdleFigures {
    double synced = 0;
    double oneTimer = 0;
};

// An app at rest with sync on: the store's and the history's engines (two live engines that
// poll as the app's do) on a synced account with nothing to send or fetch; beside it the same
// quiet loop with one timer a second, the most the goal allows. Each less the quiet loop alone
// (its own end is a wake-up too).
IdleFigures measureIdle(const fs::path &root, Platform::MainQueueScheduler &scheduler) {
    constexpr int seconds = 6;
    const fs::path folder = root / "idle";
    ::setenv("WHEELWISE_CLOUD", (folder / "cloud").c_str(), 1);
    writeStore(folder / "store", 100);
    IdleFigures figures;
    const double quiet = wakeUpsPerSecond(seconds);
    {
        QTimer second;
        second.start(1000);
        figures.oneTimer = wakeUpsPerSecond(seconds) - quiet;
    }
    {
        Device store(folder / "store", scheduler);
        Device history(folder / "history", scheduler);
        for (Device *device : {&store, &history}) {
            device->store->load();
            device->setUpAndSync();
        }
        // The fetches that the set-up and the first polls start are over by then.
        wakeUpsPerSecond(3);
        figures.synced = wakeUpsPerSecond(seconds) - quiet;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return figures;
}

// The child of measureCut(): the app's upload of the store at `home`, until SIGTERM ends it the
// way it ends the app (out of the main loop, the sync state kept, the store written).
int uploadUntilTerminated(const fs::path &home, Platform::MainQueueScheduler &scheduler) {
    Platform::TerminationSignals termination;
    if (!termination.install()) {
        return 2;
    }
    QObject::connect(&termination, &Platform::TerminationSignals::terminationRequested,
                     [] { QCoreApplication::quit(); });
    Device device(home, scheduler);
    device.store->load();
    device.manager->setup(device.store.get(), true);
    device.manager->sync();
    QCoreApplication::exec();
    device.manager->saveStateNow();
    device.store->waitForPendingWrites();
    return 0;
}

struct Cut {
    int inTheCloud = 0;
    // Records pending again on the next launch that had reached the cloud already.
    long long resent = 0;
};

// An upload of `decisions` in a child process, ended by SIGTERM once half of it is in the
// cloud; then the same home launched again here.
Cut measureCut(const fs::path &root, int decisions, Platform::MainQueueScheduler &scheduler) {
    const fs::path folder = root / ("cut-" + std::to_string(decisions));
    const fs::path cloud = folder / "cloud";
    ::setenv("WHEELWISE_CLOUD", cloud.c_str(), 1);
    writeStore(folder / "home", decisions);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string home = (folder / "home").string();
    std::vector<char *> arguments{const_cast<char *>(self.c_str()),
                                  const_cast<char *>("--upload-until-terminated"),
                                  const_cast<char *>(home.c_str()), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        std::fprintf(stderr, "SyncBenchmark: cannot start the upload to cut short\n");
        std::exit(1);
    }
    while (cloudRecordCount(cloud) < decisions / 2) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "SyncBenchmark: the upload to cut short ended by itself\n");
            std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "SyncBenchmark: the upload cut short did not end cleanly\n");
        std::exit(1);
    }
    Cut cut;
    cut.inTheCloud = cloudRecordCount(cloud);
    {
        Device again(folder / "home", scheduler);
        again.store->load();
        again.manager->setup(again.store.get(), true);
        const long long pending = static_cast<long long>(
            again.manager->syncEngine()->state().pendingRecordZoneChangeCount());
        const long long records = static_cast<long long>(again.store->recordCount());
        cut.resent = std::max(0LL, pending - (records - cut.inTheCloud));
    }
    std::printf("%d decisions cut short by SIGTERM with %d records in the cloud: %lld of them "
                "pending again\n",
                decisions, cut.inTheCloud, cut.resent);
    std::fflush(stdout);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return cut;
}

// Each figure the median of `runs` measurements, the stall the longest.
Figures measureRepeatedly(const fs::path &root, int decisions, int runs,
                          Platform::MainQueueScheduler &scheduler) {
    std::vector<Figures> each;
    for (int run = 0; run < runs; ++run) {
        each.push_back(measure(root, decisions, run, scheduler));
    }
    const auto median = [&each](double Figures::*figure) {
        std::vector<double> values;
        for (const Figures &figures : each) {
            values.push_back(figures.*figure);
        }
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    Figures figures;
    for (double Figures::*figure :
         {&Figures::upload, &Figures::catchUp, &Figures::floor, &Figures::uploadWritten,
          &Figures::floorWritten, &Figures::fetchBack, &Figures::storeFileMebibytes}) {
        figures.*figure = median(figure);
    }
    for (const Figures &one : each) {
        for (double Figures::*figure : {&Figures::uploadStall, &Figures::catchUpStall,
                                        &Figures::uploadPeakMemory, &Figures::catchUpPeakMemory}) {
            figures.*figure = std::max(figures.*figure, one.*figure);
        }
        figures.fetchBackWroteTheStore =
            figures.fetchBackWroteTheStore || one.fetchBackWroteTheStore;
    }
    return figures;
}

void printFigures(int count, const Figures &each) {
    const std::string label = std::to_string(count) + " decisions";
    const std::string floorName = "SQLite insert of as many rows, one transaction";
    Benchmarks::printFigure("first upload, " + label, each.upload, "ms", floorName, each.floor, 20);
    Benchmarks::printFigure("second device catch-up, " + label, each.catchUp, "ms", floorName,
                            each.floor, 20);
    Benchmarks::printFigureWithin("longest main-thread stall, upload of " + label, each.uploadStall,
                                  "ms", "the upload's floor", each.floor, 50);
    Benchmarks::printFigureWithin("longest main-thread stall, catch-up of " + label,
                                  each.catchUpStall, "ms", "the upload's floor", each.floor, 50);
    Benchmarks::printFigure("peak resident memory, upload of " + label, each.uploadPeakMemory,
                            "MiB", "the store file", each.storeFileMebibytes, 4);
    Benchmarks::printFigure("peak resident memory, catch-up of " + label, each.catchUpPeakMemory,
                            "MiB", "the store file", each.storeFileMebibytes, 4);
    Benchmarks::printFigure("bytes written, upload of " + label, each.uploadWritten, "MiB",
                            "the SQLite insert's", each.floorWritten, 3);
    // It must not write the store at all (said in its name); its time is that of reading the
    // records back, well under the floor's insert of them.
    Benchmarks::printFigure(
        std::string("fetch after the upload, ") + label +
            (each.fetchBackWroteTheStore ? ", WROTE THE STORE" : ", no store write"),
        each.fetchBack, "ms", floorName, each.floor, 1);
}

} // namespace

int main(int argc, char *argv[]) {
    // As the app's main() does first.
    Platform::LargeBuffers::mapLargeBlocksApart();
    std::vector<int> counts{1'000, 10'000, 30'000, 100'000};
    int runs = 3;
    // Set in the child that measureCut() starts.
    fs::path childHome;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--upload-until-terminated") == 0 && i + 1 < argc) {
            childHome = argv[++i];
        }
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        }
        if (std::strcmp(argv[i], "--counts") == 0 && i + 1 < argc) {
            counts.clear();
            for (const char *each = argv[++i]; *each != '\0';) {
                char *end = nullptr;
                counts.push_back(static_cast<int>(std::strtol(each, &end, 10)));
                each = *end == ',' ? end + 1 : end;
            }
        }
    }
    // The child runs in its parent's folders (environment), where the parent launches the same
    // home again.
    char pattern[] = "/tmp/wheelwise-sync-benchmark-XXXXXX";
    const char *made = childHome.empty() ? ::mkdtemp(pattern) : childHome.c_str();
    if (made == nullptr) {
        std::fprintf(stderr, "SyncBenchmark: cannot make a temporary folder\n");
        return 1;
    }
    const fs::path root = made;
    if (childHome.empty()) {
        ::setenv("WHEELWISE_HOME", (root / "home").c_str(), 1);
        ::setenv("WHEELWISE_APP_GROUP", (root / "group").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    QCoreApplication app(argc, argv);
    Platform::MainQueueScheduler scheduler;
    ZerezozuCore::setMainScheduler(&scheduler);
    ZerezozuCore::ZerezozuLoggerConfig::setLogger(std::make_shared<QuietLogger>());
    if (Platform::StorageLocations::prepareFolders()) {
        std::fprintf(stderr, "SyncBenchmark: cannot prepare %s\n", root.c_str());
        return 1;
    }
    if (!childHome.empty()) {
        const int status = uploadUntilTerminated(childHome, scheduler);
        ZerezozuCore::ZerezozuLoggerConfig::setLogger(nullptr);
        ZerezozuCore::setMainScheduler(nullptr);
        return status;
    }

    // First, in a process that has not yet freed what the large syncs leave behind.
    const IdleFigures idle = measureIdle(root, scheduler);
    std::map<int, Figures> figures;
    std::map<int, Cut> cuts;
    for (const int count : counts) {
        figures[count] = measureRepeatedly(root, count, runs, scheduler);
        cuts[count] = measureCut(root, count, scheduler);
    }
    for (const auto &[count, each] : figures) {
        printFigures(count, each);
        Benchmarks::printFigure(
            "records sent again after a SIGTERM half-way, upload of " + std::to_string(count) +
                " decisions",
            static_cast<double>(cuts.at(count).resent), "records", "one batch of the engine",
            static_cast<double>(Platform::Cloud::RecordZoneChangeBatch::maximumSize), 4);
    }
    if (figures.contains(10'000) && figures.contains(30'000)) {
        const Figures &tenThousand = figures.at(10'000);
        Benchmarks::printFigure("first upload, 30 000 decisions", figures.at(30'000).upload, "ms",
                                "the 10 000 upload", tenThousand.upload, 3.5);
        Benchmarks::printFigure("second device catch-up, 30 000 decisions",
                                figures.at(30'000).catchUp, "ms", "the 10 000 catch-up",
                                tenThousand.catchUp, 3.5);
    }
    Benchmarks::printFigureWithin("wake-ups a second at rest, sync on", idle.synced, "/s",
                                  "a quiet main loop with one timer a second", idle.oneTimer, 1);
    ZerezozuCore::ZerezozuLoggerConfig::setLogger(nullptr);
    ZerezozuCore::setMainScheduler(nullptr);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
