// The app's launch, measured from outside as a user starts it: `wheelwise --screenshot` runs
// to the first frame after its launch transition and exits. Beside it, the floor each figure
// is compared with, measured in the same run:
//   - a bare Qt Quick window of ours that renders and saves one frame (LaunchBenchmarkBareWindow),
//     plus the phase cross-fade the app shows by design before it captures;
//   - for a large store, a plain nlohmann parse and dump of the store file's bytes (and
//     simdjson's parse alone beside it, the near limit of reading those bytes);
//   - for the memory of a large store, four times the file's bytes.
// Every start is of a user who has seen the introduction and keeps the store on this device
// (cloud sync off), with no store, 10 000 and 30 000 decisions of 20 options
// (benchmarks/LargeUserData.h), each in a temporary WHEELWISE_HOME, WHEELWISE_APP_GROUP and
// WHEELWISE_CLOUD of its own. Each start runs several times; the figures are medians of the wall
// time and of the peak resident memory the kernel reports for the child (wait4).
//
// Then as a new user with cloud sync on (the default) has it: the 10 000-decision store on an
// empty cloud root, each start in a fresh copy of the home and a fresh cloud, so every start
// begins the first upload; its first frame against the same launch with sync off. And the quit
// on SIGTERM while that upload is under way (the cloud holds some of the records, not all),
// against the same quit of the app with sync off.
//
//   LaunchBenchmark [--runs N] [--no-store] [--keep]
//
// --no-store runs the bare window and the launch without a store only, and prints that figure
// alone. --keep leaves the temporary folder with its installations (one home, app group and
// cloud each) and prints where it is, for a profiler to start the app on them again.

#include "Figures.h"
#include "LargeUserData.h"
#include "Platform/Cloud/CloudAccounts.h"
#include "Platform/Defaults/PrivateFiles.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "ZerezozuCore/JsonCoding.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The phase cross-fade of Main.qml: a screenshot is taken after it by design.
constexpr double phaseFadeMilliseconds = 250;

// Where the started programs' output goes: a file in the benchmark's temporary folder, kept
// when a start fails.
std::string childLogPath;

struct Run {
    double milliseconds = 0;
    double residentMiB = 0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Starts `program` with `arguments` and the extra environment; exits the benchmark when it
// cannot.
pid_t start(const std::string &program, const std::vector<std::string> &arguments,
            const std::vector<std::string> &environment) {
    std::vector<std::string> variables = environment;
    for (char **each = environ; *each != nullptr; ++each) {
        const std::string variable = *each;
        const std::string name = variable.substr(0, variable.find('='));
        const bool replaced =
            std::any_of(environment.begin(), environment.end(), [&name](const std::string &given) {
                return given.substr(0, given.find('=')) == name;
            });
        if (!replaced) {
            variables.push_back(variable);
        }
    }
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &argument : arguments) {
        argv.push_back(const_cast<char *>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &variable : variables) {
        envp.push_back(const_cast<char *>(variable.c_str()));
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program's own output is not the benchmark's: it goes to the log beside the picture.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, childLogPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        std::fprintf(stderr, "LaunchBenchmark: cannot start %s\n", program.c_str());
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Waits for the child of `program` to end well and gives its peak resident memory; exits the
// benchmark when it failed.
double waitFor(pid_t child, const std::string &program) {
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "LaunchBenchmark: %s failed (status %d); its output is in %s\n",
                     program.c_str(), status, childLogPath.c_str());
        std::exit(1);
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Starts `program`, waits for it and reports its wall time and peak resident memory.
Run runOnce(const std::string &program, const std::vector<std::string> &arguments,
            const std::vector<std::string> &environment) {
    const Clock::time_point begin = Clock::now();
    const pid_t child = start(program, arguments, environment);
    const double residentMiB = waitFor(child, program);
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - begin;
    return {elapsed.count(), residentMiB};
}

struct Medians {
    double milliseconds = 0;
    double residentMiB = 0;
};

// `prepare` runs before each start, untimed.
Medians runMany(
    int runs, const std::string &program, const std::vector<std::string> &arguments,
    const std::vector<std::string> &environment, const std::function<void()> &prepare = [] {}) {
    // One start first, not counted: it fills the file cache (and lets the app bring a store
    // it reads into its own layout).
    prepare();
    runOnce(program, arguments, environment);
    std::vector<double> times;
    std::vector<double> memory;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const Run run = runOnce(program, arguments, environment);
        times.push_back(run.milliseconds);
        memory.push_back(run.residentMiB);
    }
    return {median(times), median(memory)};
}

// A home and app group of a user who has seen the introduction, with `decisions` decisions in
// the store (none: no store file).
struct Installation {
    fs::path home;
    fs::path group;

    std::vector<std::string> environment() const {
        return {"WHEELWISE_HOME=" + home.string(), "WHEELWISE_APP_GROUP=" + group.string(),
                "WHEELWISE_CLOUD=" + (home.parent_path() / "cloud").string(),
                "QT_QPA_PLATFORM=offscreen"};
    }
    fs::path storeFile() const {
        return home / "Documents" / std::string(ZerezozuStore::defaultStoreFileName);
    }
};

Installation makeInstallation(const fs::path &root, const fs::path &onboardedHome,
                              const std::string &name, int decisions) {
    Installation made{root / name / "home", root / name / "group"};
    fs::create_directories(made.group);
    fs::copy(onboardedHome, made.home, fs::copy_options::recursive);
    if (decisions == 0) {
        return made;
    }
    // Made in a child of its own: the kernel counts the memory this process holds into the
    // peak of every program it starts later, so the benchmark itself stays small.
    const pid_t writer = fork();
    if (writer == 0) {
        const std::string bytes =
            ZerezozuCore::JsonEncoder().encode(Benchmarks::makeLargeUserData(decisions));
        const bool written =
            !Platform::PrivateFiles::createFolders(made.storeFile().parent_path()) &&
            !Platform::PrivateFiles::replaceAtomically(made.storeFile(), bytes);
        _exit(written ? 0 : 1);
    }
    int status = 0;
    if (writer < 0 || waitpid(writer, &status, 0) != writer || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "LaunchBenchmark: cannot write %s\n", made.storeFile().c_str());
        std::exit(1);
    }
    return made;
}

std::string fileBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The floor of a store's launch: parse and dump its bytes with nlohmann, median of `runs`.
double rawParseAndDumpMilliseconds(const std::string &bytes, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        const nlohmann::json parsed = nlohmann::json::parse(bytes);
        const std::string dumped = parsed.dump();
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        if (dumped.empty()) {
            std::exit(1);
        }
        times.push_back(elapsed.count());
    }
    return median(times);
}

// The near limit of reading a store: simdjson's parse of its bytes alone, median of `runs`.
double simdjsonParseMilliseconds(const std::string &bytes, int runs) {
    simdjson::dom::parser parser;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        simdjson::dom::element root;
        const simdjson::error_code error = parser.parse(bytes.data(), bytes.size()).get(root);
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        if (error != simdjson::SUCCESS) {
            std::exit(1);
        }
        times.push_back(elapsed.count());
    }
    return median(times);
}

// A fresh copy of `from` as `to`: the same home before every start.
void copyAfresh(const Installation &from, const Installation &to) {
    std::error_code ignored;
    fs::remove_all(to.home.parent_path(), ignored);
    fs::create_directories(to.group);
    fs::copy(from.home, to.home, fs::copy_options::recursive);
}

// The latest change number of the account's record database in the cloud root of
// `installation`; none while the app has not made it yet.
std::optional<std::int64_t> cloudSequence(const Installation &installation) {
    const Platform::Cloud::CloudAccounts accounts(installation.home.parent_path() / "cloud");
    const std::optional<std::string> account = accounts.signedInAccount();
    if (!account || !fs::exists(accounts.databaseFile(*account))) {
        return std::nullopt;
    }
    sqlite3 *database = nullptr;
    std::optional<std::int64_t> sequence;
    if (sqlite3_open_v2(accounts.databaseFile(*account).c_str(), &database, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(database, 1000);
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(database, "SELECT value FROM meta WHERE key = 'sequence'", -1,
                               &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            sequence = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return sequence;
}

// Starts the app on `installation`, waits until `ready` says so (or `readyAfter`), sends
// SIGTERM and gives the time the app takes to end, median of `runs` starts; `prepare` runs
// before each start.
double quitOnSignalMilliseconds(int runs, const Installation &installation,
                                const std::function<void()> &prepare,
                                const std::function<bool()> &ready) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare();
        const pid_t child = start(LAUNCH_BENCHMARK_APP, {}, installation.environment());
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(120);
        while (!ready()) {
            if (Clock::now() > deadline) {
                std::fprintf(stderr, "LaunchBenchmark: the app never got ready for SIGTERM\n");
                ::kill(child, SIGKILL);
                std::exit(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const Clock::time_point signalled = Clock::now();
        ::kill(child, SIGTERM);
        waitFor(child, LAUNCH_BENCHMARK_APP);
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - signalled;
        times.push_back(elapsed.count());
    }
    return median(times);
}

} // namespace

int main(int argc, char *argv[]) {
    int runs = 7;
    bool noStoreOnly = false;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--no-store") == 0) {
            noStoreOnly = true;
        } else if (std::strcmp(argv[i], "--keep") == 0) {
            keep = true;
        }
    }
    char pattern[] = "/tmp/wheelwise-launch-benchmark-XXXXXX";
    const char *made = ::mkdtemp(pattern);
    if (made == nullptr) {
        std::fprintf(stderr, "LaunchBenchmark: cannot make a temporary folder\n");
        return 1;
    }
    const fs::path root = made;
    childLogPath = (root / "output.log").string();

    // The onboarded homes, written the way the app writes its preference: one with cloud sync
    // off, one with it on, as it is by default.
    const fs::path onboardedHome = root / "onboarded-home";
    const fs::path onboardedSyncHome = root / "onboarded-sync-home";
    ::setenv("WHEELWISE_APP_GROUP", (root / "onboarded-group").c_str(), 1);
    ::setenv("WHEELWISE_CLOUD", (root / "onboarded-cloud").c_str(), 1);
    for (const auto &[home, syncEnabled] :
         {std::pair{onboardedHome, false}, std::pair{onboardedSyncHome, true}}) {
        ::setenv("WHEELWISE_HOME", home.c_str(), 1);
        QCoreApplication app(argc, argv);
        if (Platform::StorageLocations::prepareFolders()) {
            std::fprintf(stderr, "LaunchBenchmark: cannot prepare %s\n", home.c_str());
            return 1;
        }
        PreferenceStore preferences;
        Preference preference = preferences.storedPreference();
        preference.setHasCompletedOnboarding(true);
        preference.setICloudSyncEnabled(syncEnabled);
        preferences.setStoredPreference(preference);
    }

    const Installation empty = makeInstallation(root, onboardedHome, "empty", 0);
    const std::string picture = (root / "frame.png").string();
    const std::vector<std::string> offscreen{"QT_QPA_PLATFORM=offscreen"};
    const Medians bare = runMany(runs, LAUNCH_BENCHMARK_BARE_WINDOW, {picture}, offscreen);
    const std::vector<std::string> screenshot{"--screenshot", picture};
    const Medians app = runMany(runs, LAUNCH_BENCHMARK_APP, screenshot, empty.environment());
    std::printf("bare window: %.1f ms, %.1f MiB\n", bare.milliseconds, bare.residentMiB);
    std::printf("app, no store: %.1f ms, %.1f MiB\n", app.milliseconds, app.residentMiB);
    Benchmarks::printFigure("launch to settled first frame, no store", app.milliseconds, "ms",
                            "bare Qt Quick window + 250 ms phase cross-fade",
                            bare.milliseconds + phaseFadeMilliseconds, 1.5);
    const auto finish = [&root, keep] {
        if (keep) {
            std::printf("installations kept in %s\n", root.c_str());
            return;
        }
        std::error_code ignored;
        fs::remove_all(root, ignored);
    };
    if (noStoreOnly) {
        finish();
        return 0;
    }

    const Installation store10k = makeInstallation(root, onboardedHome, "10k", 10'000);
    const Installation store30k = makeInstallation(root, onboardedHome, "30k", 30'000);
    const Medians app10k = runMany(runs, LAUNCH_BENCHMARK_APP, screenshot, store10k.environment());
    // As many starts as at 10 000: the figure is a difference of two medians, each as noisy.
    const Medians app30k = runMany(runs, LAUNCH_BENCHMARK_APP, screenshot, store30k.environment());
    // The app's own layout of the store, as it is after its first start.
    const std::string stored10k = fileBytes(store10k.storeFile());
    const double raw10k = rawParseAndDumpMilliseconds(stored10k, runs);
    const double simdjson10k = simdjsonParseMilliseconds(stored10k, runs);

    std::printf("app, 10 000 decisions (%.1f MiB file): %.1f ms, %.1f MiB\n",
                static_cast<double>(stored10k.size()) / (1024.0 * 1024.0), app10k.milliseconds,
                app10k.residentMiB);
    std::printf("app, 30 000 decisions: %.1f ms, %.1f MiB\n", app30k.milliseconds,
                app30k.residentMiB);

    const double extra10k = app10k.milliseconds - app.milliseconds;
    const double extra30k = app30k.milliseconds - app.milliseconds;
    Benchmarks::printFigure("extra launch time, 10 000 x 20 store", extra10k, "ms",
                            "nlohmann parse + dump of its bytes", raw10k, 1.5);
    Benchmarks::printFigure("near-limit: simdjson parse of the 10 000 x 20 store", simdjson10k,
                            "ms", "nlohmann parse + dump of its bytes", raw10k, 1);
    Benchmarks::printFigure("memory above the empty app, 10 000 x 20 store",
                            app10k.residentMiB - app.residentMiB, "MiB", "4x the file's bytes",
                            4.0 * static_cast<double>(stored10k.size()) / (1024.0 * 1024.0), 1);
    Benchmarks::printFigure("extra launch time, 30 000 x 20 store", extra30k, "ms",
                            "3x the 10 000 figure", 3 * extra10k, 1);

    // Sync on: every start a new user's, on an empty cloud root.
    const Installation sync10kTemplate =
        makeInstallation(root, onboardedSyncHome, "10k-sync-template", 10'000);
    const Installation sync10k{root / "10k-sync" / "home", root / "10k-sync" / "group"};
    const auto freshSync10k = [&] { copyAfresh(sync10kTemplate, sync10k); };
    const Medians appSync10k =
        runMany(runs, LAUNCH_BENCHMARK_APP, screenshot, sync10k.environment(), freshSync10k);
    std::printf("app, 10 000 decisions, sync on, empty cloud: %.1f ms, %.1f MiB\n",
                appSync10k.milliseconds, appSync10k.residentMiB);
    Benchmarks::printFigure("launch to settled first frame, 10 000 x 20 store, sync on",
                            appSync10k.milliseconds, "ms", "the same launch with sync off",
                            app10k.milliseconds, 1.5);

    // SIGTERM while the upload is under way: some records are in the cloud (a tenth), not all.
    const double quitSync = quitOnSignalMilliseconds(runs, sync10k, freshSync10k, [&] {
        const std::optional<std::int64_t> sequence = cloudSequence(sync10k);
        return sequence && *sequence >= 1'000;
    });
    // The floor: the same quit with sync off, once the launch has had its time.
    const Clock::duration settled = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(app10k.milliseconds));
    Clock::time_point started;
    const double quitNoSync = quitOnSignalMilliseconds(
        runs, store10k, [&] { started = Clock::now(); },
        [&] { return Clock::now() - started >= settled; });
    std::printf("quit on SIGTERM: %.1f ms during the upload, %.1f ms with sync off\n", quitSync,
                quitNoSync);
    Benchmarks::printFigureWithin("quit on SIGTERM during the 10 000 upload", quitSync, "ms",
                                  "the same quit with sync off", quitNoSync, 1000);
    finish();
    return 0;
}
