// The app's own store and sync (SyncKillChild: the app's container on a real home and cloud
// root, real time, the live sync engine) killed with SIGKILL at seeded random moments of a first
// upload, of a fetch of another device's records and deletions (on a device that synced before,
// and on a new one), of a held window and of a restore. After each kill the same home is started
// again and synced until nothing is left to do, then a new device syncs from the same cloud: the
// store file, the cloud's record database and the new device's store file must hold the same
// decisions, tags and history results, those that were meant to be there, each once.
//
// WHEELWISE_SYNC_KILL_SEED picks another seed (the one used is printed with each failure).

#include "Platform/Cloud/CloudAccounts.h"
#include "Platform/Cloud/CloudDatabase.h"
#include "Zerezozu/Domain/Managers/History/HistoryCloudRecords.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Store/Syncable.h"
#include "Zerezozu/Domain/Store/ZerezozuDocumentContent.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/Tag.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Support/TemporaryFolder.h"

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <random>
#include <set>
#include <spawn.h>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using ZerezozuCore::Option;
using ZerezozuCore::Tag;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;

namespace {

// At least SyncManager::holdBackRecordCount, so that fetched pages and confirmations are held.
constexpr int seededDecisionCount = 2'100;
constexpr int seededTagCount = 6;
constexpr int seededResultCount = 40;
// What the other device adds, and which of the seeded decisions it deletes (every fifth
// history result too).
constexpr int addedByOtherDevice = 600;
constexpr int deletedEvery = 40;
constexpr int restoredDecisionCount = 1'200;
constexpr auto childTimeout = 120s;

std::vector<Option> twoOptions(const std::string &name) {
    return {Option({.name = name + " A"}), Option({.name = name + " B"})};
}

// ---- What one side holds --------------------------------------------------------------------

struct Decision {
    std::string name;
    std::vector<std::string> options;
    std::vector<std::string> tags;
    bool operator==(const Decision &) const = default;
};

struct Holding {
    std::map<std::string, Decision> decisions;
    std::map<std::string, std::string> tags;
    std::set<std::string> results;
    // Ids or names found twice.
    std::vector<std::string> repeats;

    void addDecision(const Zerezozu &decision) {
        Decision held{.name = decision.name(), .options = {}, .tags = {}};
        for (const Option &option : decision.options()) {
            held.options.push_back(option.name());
        }
        held.tags = decision.tags().value_or(std::vector<std::string>{});
        if (!decisions.emplace(decision.id(), std::move(held)).second) {
            repeats.push_back("decision id " + decision.id());
        }
    }
    void addTag(const Tag &tag) {
        if (!tags.emplace(tag.id(), tag.name()).second) {
            repeats.push_back("tag id " + tag.id());
        }
    }
    void addResult(const std::string &id) {
        if (!results.insert(id).second) {
            repeats.push_back("result id " + id);
        }
    }
    // A decision sent twice under two ids shows as its name twice (every name made here is
    // unique).
    void findRepeatedNames() {
        std::set<std::string> names;
        for (const auto &[id, decision] : decisions) {
            if (!names.insert(decision.name).second) {
                repeats.push_back("decision name " + decision.name);
            }
        }
    }
};

// "3 (D-1, D-2, D-3)", "120 (D-1, D-2, D-3, ...)".
std::string firstFew(const std::vector<std::string> &ids) {
    std::string text;
    for (std::size_t index = 0; index < ids.size() && index < 3; ++index) {
        text += (index ? ", " : "") + ids[index];
    }
    return std::to_string(ids.size()) + " (" + text + (ids.size() > 3 ? ", ...)" : ")");
}

const std::string &key(const std::string &id) {
    return id;
}
template<class Value>
const std::string &key(const std::pair<const std::string, Value> &entry) {
    return entry.first;
}

// How `actual` differs from `expected`, in a few words; empty when it does not.
std::string difference(const Holding &expected, const Holding &actual) {
    std::string text;
    const auto note = [&text](const char *how, const std::vector<std::string> &ids,
                              const char *what) {
        if (!ids.empty()) {
            text +=
                (text.empty() ? "" : "; ") + std::string(how) + " " + firstFew(ids) + " " + what;
        }
    };
    const auto compare = [&note](const char *what, const auto &wanted, const auto &held) {
        std::vector<std::string> missing;
        std::vector<std::string> extra;
        std::vector<std::string> changed;
        for (const auto &entry : wanted) {
            const auto found = held.find(key(entry));
            if (found == held.end()) {
                missing.push_back(key(entry));
            } else if (!(*found == entry)) {
                changed.push_back(key(entry));
            }
        }
        for (const auto &entry : held) {
            if (!wanted.contains(key(entry))) {
                extra.push_back(key(entry));
            }
        }
        note("lacks", missing, what);
        note("has deleted or unknown", extra, what);
        note("has other content in", changed, what);
    };
    compare("decisions", expected.decisions, actual.decisions);
    compare("tags", expected.tags, actual.tags);
    compare("results", expected.results, actual.results);
    note("holds twice", actual.repeats, "");
    return text;
}

template<class Container>
bool includes(const Container &larger, const Container &smaller) {
    return std::all_of(smaller.begin(), smaller.end(), [&larger](const auto &entry) {
        const auto found = larger.find(key(entry));
        return found != larger.end() && *found == entry;
    });
}

// `middle` holds all that `lower` holds and nothing that `upper` does not, each as there.
bool between(const Holding &lower, const Holding &middle, const Holding &upper) {
    return middle.repeats.empty() && includes(middle.decisions, lower.decisions) &&
           includes(upper.decisions, middle.decisions) && includes(middle.tags, lower.tags) &&
           includes(upper.tags, middle.tags) && includes(middle.results, lower.results) &&
           includes(upper.results, middle.results);
}

// ---- Reading the files -----------------------------------------------------------------------

std::string readWhole(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

fs::path storeFile(const fs::path &home) {
    return home / "Documents" / "WheelwiseSession.plist";
}

fs::path historyFile(const fs::path &home) {
    return home / "Library" / "Application Support" / "default.store";
}

// The store file and the history store of a home; a home without them holds nothing.
Holding readHome(const fs::path &home) {
    Holding holding;
    if (fs::exists(storeFile(home))) {
        const UserData data =
            ZerezozuCore::JsonDecoder().decode<UserData>(readWhole(storeFile(home)));
        for (const Zerezozu &decision : data.zerezozuList()) {
            holding.addDecision(decision);
        }
        for (const Tag &tag : data.tags()) {
            holding.addTag(tag);
        }
    }
    sqlite3 *database = nullptr;
    if (fs::exists(historyFile(home)) &&
        sqlite3_open_v2(historyFile(home).c_str(), &database, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(database, "SELECT id FROM WheelHistory", -1, &statement, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                holding.addResult(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    holding.findRepeatedNames();
    return holding;
}

// The signed-in account's record database: its decisions, tags and history results.
Holding readCloud(const fs::path &cloudRoot) {
    Holding holding;
    const Platform::Cloud::CloudAccounts accounts(cloudRoot);
    const std::optional<std::string> account = accounts.signedInAccount();
    if (!account) {
        return holding;
    }
    Platform::Cloud::CloudDatabase database(accounts.databaseFile(*account));
    constexpr std::size_t everything = 1'000'000;
    if (database.hasZone(SyncableRecords::zoneID())) {
        for (const Platform::Cloud::Record &record :
             database.zoneChanges(SyncableRecords::zoneID(), 0, everything).modifications) {
            if (record.recordType() == Syncable<Zerezozu>::recordType) {
                holding.addDecision(Syncable<Zerezozu>::fromRecord(record));
            } else if (record.recordType() == Syncable<Tag>::recordType) {
                holding.addTag(Syncable<Tag>::fromRecord(record));
            }
        }
    }
    if (database.hasZone(HistoryCloudRecords::zoneID())) {
        for (const Platform::Cloud::Record &record :
             database.zoneChanges(HistoryCloudRecords::zoneID(), 0, everything).modifications) {
            holding.addResult(record.recordID().recordName);
        }
    }
    holding.findRepeatedNames();
    return holding;
}

// ---- Homes -----------------------------------------------------------------------------------

// An onboarded home with sync switched on and nothing else.
void makeHome(const fs::path &home) {
    fs::create_directories(home / "Documents");
    fs::create_directories(home / "Library" / "Preferences");
    const QByteArray preference =
        QByteArray(R"({"hasCompletedOnboarding":true,"iCloudSyncEnabled":true})").toBase64();
    std::ofstream(home / "Library" / "Preferences" / "com.larkfen.zerezozu.json")
        << R"({"com.larkfen.wheelwise.preference":{"data":")" << preference.toStdString()
        << "\"}}\n";
}

UserData seededUserData() {
    std::vector<Tag> tags;
    for (int index = 0; index < seededTagCount; ++index) {
        tags.emplace_back("tag-" + std::to_string(index), "Tag " + std::to_string(index));
    }
    std::vector<Zerezozu> decisions;
    for (int index = 0; index < seededDecisionCount; ++index) {
        const std::string name = "Decision " + std::to_string(index);
        Zerezozu decision(
            {.id = "D-" + std::to_string(index), .name = name, .options = twoOptions(name)});
        if (index % 7 == 0) {
            decision.setTags(std::vector<std::string>{tags[index % seededTagCount].id()});
        }
        decisions.push_back(std::move(decision));
    }
    UserData data;
    data.setZerezozuList(std::move(decisions));
    data.setTags(std::move(tags));
    return data;
}

// The decisions and tags of a backup made on some other day, none of them in the store.
UserData restoredUserData() {
    std::vector<Tag> tags;
    for (int index = 0; index < 3; ++index) {
        tags.emplace_back("rtag-" + std::to_string(index), "Restored tag " + std::to_string(index));
    }
    std::vector<Zerezozu> decisions;
    for (int index = 0; index < restoredDecisionCount; ++index) {
        const std::string name = "Restored " + std::to_string(index);
        Zerezozu decision(
            {.id = "R-" + std::to_string(index), .name = name, .options = twoOptions(name)});
        if (index % 4 == 0) {
            decision.setTags(std::vector<std::string>{tags[index % 3].id()});
        }
        decisions.push_back(std::move(decision));
    }
    UserData data;
    data.setZerezozuList(std::move(decisions));
    data.setTags(std::move(tags));
    return data;
}

// A home whose store file holds the seeded decisions and tags and whose history holds results,
// never synced.
void seedHome(const fs::path &home) {
    makeHome(home);
    std::ofstream(storeFile(home)) << ZerezozuCore::JsonEncoder().encode(seededUserData());
    fs::create_directories(historyFile(home).parent_path());
    StorageManager history(historyFile(home));
    history.setup(false);
    for (int index = 0; index < seededResultCount; ++index) {
        history.insertAndSave(WheelHistory({.zerezozuID = "D-" + std::to_string(index),
                                            .result = "Result " + std::to_string(index),
                                            .zerezozuName = "Decision " + std::to_string(index)}));
    }
}

// ---- Running the child -----------------------------------------------------------------------

// A set of folders one run works in: a home, its app group and the cloud root.
struct Place {
    fs::path home;
    fs::path group;
    fs::path cloud;
};

struct Line {
    Clock::duration at; // since the start
    std::string text;
};

struct ChildRun {
    std::vector<Line> lines;
    bool killed = false;
    bool timedOut = false;
    int status = -1; // the exit status, when it exited
    // When "SETTLED" came and when the process was gone, since the start.
    std::optional<Clock::duration> settledAt;
    Clock::duration endedAt{};

    bool said(std::string_view text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [text](const Line &line) { return line.text == text; });
    }
    bool settled() const { return settledAt.has_value() && status == 0; }
    // How it ended and its last lines, to show with a failure.
    std::string tail(std::size_t count = 12) const {
        std::string text = timedOut ? "  (it hung)\n"
                           : killed ? "  (killed)\n"
                                    : "  (exit status " + std::to_string(status) + ")\n";
        for (std::size_t index = lines.size() > count ? lines.size() - count : 0;
             index < lines.size(); ++index) {
            text += "    " + lines[index].text + "\n";
        }
        return text;
    }
};

// When to kill: `delay` after the `occurrence`th line containing `after` that came after a line
// containing `since` (from the start of the process when `after` is empty).
struct Kill {
    std::string after{};
    std::string since{};
    std::size_t occurrence = 1;
    Clock::duration delay{};
};

ChildRun runChild(const Place &place, const std::vector<std::string> &arguments,
                  std::optional<Kill> kill = std::nullopt) {
    ChildRun run;
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) {
        return run;
    }
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        if (!text.starts_with("WHEELWISE_HOME=") && !text.starts_with("WHEELWISE_APP_GROUP=") &&
            !text.starts_with("WHEELWISE_CLOUD=")) {
            environment.emplace_back(text);
        }
    }
    environment.push_back("WHEELWISE_HOME=" + place.home.string());
    environment.push_back("WHEELWISE_APP_GROUP=" + place.group.string());
    environment.push_back("WHEELWISE_CLOUD=" + place.cloud.string());
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("WHEELWISE_TRACKING=denied");
    std::vector<char *> envp;
    for (std::string &entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argumentsCopy{WHEELWISE_SYNC_KILL_CHILD};
    argumentsCopy.insert(argumentsCopy.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &argument : argumentsCopy) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        return run;
    }

    std::optional<Clock::time_point> killAt;
    if (kill && kill->after.empty()) {
        killAt = start + kill->delay;
    }
    std::size_t seen = 0;
    bool counting = !kill || kill->since.empty();
    std::string pending;
    const Clock::time_point deadline = start + childTimeout;
    char buffer[16 * 1024];
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (!run.killed && ((killAt && now >= *killAt) || now >= deadline)) {
            ::kill(pid, SIGKILL);
            run.killed = true;
            run.timedOut = !killAt || now >= deadline;
        }
        const Clock::time_point wake =
            killAt && !run.killed ? std::min(*killAt, deadline) : deadline;
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - now);
        pollfd ready{output[0], POLLIN, 0};
        const int polled =
            ::poll(&ready, 1, static_cast<int>(std::clamp<long long>(wait.count() + 1, 0, 1000)));
        if (polled <= 0) {
            continue;
        }
        const ssize_t length = ::read(output[0], buffer, sizeof buffer);
        if (length <= 0) {
            break; // every end of the pipe is closed: the child is gone
        }
        pending.append(buffer, static_cast<std::size_t>(length));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            Line line{Clock::now() - start, pending.substr(0, end)};
            pending.erase(0, end + 1);
            if (line.text.starts_with("SETTLED")) {
                run.settledAt = line.at;
            }
            counting = counting || line.text.find(kill->since) != std::string::npos;
            if (counting && kill && !kill->after.empty() && !killAt &&
                line.text.find(kill->after) != std::string::npos && ++seen == kill->occurrence) {
                killAt = Clock::now() + kill->delay;
            }
            run.lines.push_back(std::move(line));
        }
    }
    ::close(output[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.endedAt = Clock::now() - start;
    if (WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    return run;
}

void copyFolder(const fs::path &from, const fs::path &to) {
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// ---- Scenarios -------------------------------------------------------------------------------

struct Scenario {
    std::string name{};
    // The folders each kill starts from: home/, group/ and cloud/ (and whatever else it needs).
    fs::path prepared{};
    std::vector<std::string> arguments{};
    // What every side holds once it settled, and, when given, what it may hold instead (a
    // restore that did not say it succeeded may have landed or not).
    Holding expected{};
    std::optional<Holding> expectedUnlessConfirmed{};
    std::string confirmation{}; // a line that makes `expected` the only outcome
    // How many kills come at any moment of the run, and how many within its windows: those
    // that open with a line containing `windowOpens` (once a line containing `windowSince`
    // came) and close with the store's next write.
    int kills = 0;
    int windowKills = 0;
    std::string window{}; // what the windows are, for the report
    std::string windowOpens{};
    std::string windowSince{};
};

// The lines of the engine's state reports, of the store's changes from the cloud and of the
// store's writes.
constexpr std::string_view stateReport = "Handling event: state update";
constexpr std::string_view storeChange = "sync_from_cloud";
constexpr std::string_view storeWritten = "User data saved";

Clock::duration uniform(std::mt19937_64 &random, Clock::duration longest) {
    return std::chrono::duration_cast<Clock::duration>(
        std::uniform_real_distribution<double>(0, std::chrono::duration<double>(longest).count())(
            random) *
        1s);
}

// A random moment of the run `measured` (uncut) shows: anywhere from the start to the end of
// the process, or within one of the scenario's windows (anywhere when it showed none).
Kill chooseKill(const Scenario &scenario, bool inWindow, const ChildRun &measured,
                std::mt19937_64 &random) {
    struct Window {
        std::size_t opening; // which opening line starts it
        Clock::duration length;
    };
    std::vector<Window> windows;
    std::size_t openings = 0;
    bool counting = scenario.windowSince.empty();
    const std::vector<Line> &lines = measured.lines;
    const auto has = [](const Line &line, std::string_view part) {
        return line.text.find(part) != std::string::npos;
    };
    for (auto line = lines.begin(); inWindow && line != lines.end(); ++line) {
        counting = counting || has(*line, scenario.windowSince);
        if (!counting || !has(*line, scenario.windowOpens)) {
            continue;
        }
        ++openings;
        const auto written = std::find_if(
            line, lines.end(), [&has](const Line &later) { return has(later, storeWritten); });
        if (written != lines.end()) {
            windows.push_back({openings, written->at - line->at});
        }
    }
    if (windows.empty()) {
        return {
            .after = {}, .since = {}, .occurrence = 1, .delay = uniform(random, measured.endedAt)};
    }
    const Window &window =
        windows[std::uniform_int_distribution<std::size_t>(0, windows.size() - 1)(random)];
    return {.after = scenario.windowOpens,
            .since = scenario.windowSince,
            .occurrence = window.opening,
            .delay = uniform(random, window.length)};
}

Place placeIn(const fs::path &root) {
    return {root / "home", root / "group", root / "cloud"};
}

struct Outcome {
    std::string scenario;
    std::string problem; // empty: all held
    std::string kill;    // when it came
    std::string lastLines;
};

// Runs the jobs on a few threads side by side (each job starts its own processes).
void runSideBySide(std::vector<std::function<void()>> &jobs) {
    const unsigned workers = std::clamp(std::thread::hardware_concurrency() / 3, 2u, 6u);
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> threads;
    for (unsigned index = 0; index < workers; ++index) {
        threads.emplace_back([&jobs, &next] {
            for (std::size_t job; (job = next++) < jobs.size();) {
                jobs[job]();
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
}

class SyncKillTest : public ::testing::Test {
protected:
    TemporaryFolder folder{"wheelwise-sync-kill"};
    std::uint64_t seed = 49;

    SyncKillTest() {
        if (const char *given = std::getenv("WHEELWISE_SYNC_KILL_SEED")) {
            seed = std::strtoull(given, nullptr, 10);
        }
    }

    // Runs `arguments` to its end in `root`; fails the test unless it settled.
    void settleIn(const fs::path &root, const std::vector<std::string> &arguments = {"settle"},
                  const fs::path &home = {}) {
        Place place = placeIn(root);
        if (!home.empty()) {
            place.home = home;
        }
        const ChildRun run = runChild(place, arguments);
        EXPECT_TRUE(run.settled()) << "the child did not settle in " << root << "\n" << run.tail();
    }

    // After the run in `root` (killed or not): the same home settles, a new device settles from
    // the same cloud, and all three must hold what the scenario expects.
    std::string check(const Scenario &scenario, const fs::path &root, const ChildRun &cut) {
        const ChildRun again = runChild(placeIn(root), {"settle"});
        if (!again.settled()) {
            return "the restarted home did not settle:\n" + again.tail();
        }
        Place second = placeIn(root);
        second.home = root / "second";
        second.group = root / "second-group";
        makeHome(second.home);
        const ChildRun fresh = runChild(second, {"settle"});
        if (!fresh.settled()) {
            return "the second device did not settle:\n" + fresh.tail();
        }
        Holding expected = scenario.expected;
        const Holding home = readHome(root / "home");
        if (scenario.expectedUnlessConfirmed && !cut.said(scenario.confirmation) &&
            between(*scenario.expectedUnlessConfirmed, home, scenario.expected)) {
            // Not confirmed: it may not have landed, or in part only (what reached the cloud
            // before the kill comes back from there), as long as every side holds the same.
            expected = home;
        }
        std::string problems;
        const auto compare = [&](const std::string &side, const Holding &holding) {
            const std::string found = difference(expected, holding);
            if (!found.empty()) {
                problems += "\n  " + side + ": " + found;
            }
        };
        compare("the store", home);
        compare("the cloud", readCloud(root / "cloud"));
        compare("the second device", readHome(second.home));
        return problems;
    }

    // Runs the scenario in a copy of its folders named `name`, killed as `kill` says (never
    // when none), then checks what the restart and a second device hold; keeps the outcome,
    // with the kills in the scenario's windows apart.
    ChildRun runOnce(const Scenario &scenario, const std::string &name,
                     const std::optional<Kill> &kill, bool inWindow = false) {
        const fs::path root = folder.path() / name;
        copyFolder(scenario.prepared, root);
        ChildRun run = runChild(placeIn(root), scenario.arguments, kill);
        std::string problem;
        if (run.timedOut) {
            problem = "it hung";
        } else if (!kill && !run.settled()) {
            problem = "the uncut run did not settle";
        } else {
            problem = check(scenario, root, run);
        }
        fs::remove_all(root);
        const std::lock_guard lock(mutex);
        outcomes.push_back({scenario.name + (inWindow ? ", " + scenario.window : ""),
                            std::move(problem), kill ? describe(*kill, run) : std::string("uncut"),
                            run.tail(6)});
        return run;
    }

    static std::string describe(const Kill &kill, const ChildRun &run) {
        std::ostringstream text;
        text << std::chrono::duration_cast<std::chrono::milliseconds>(kill.delay).count()
             << " ms after "
             << (kill.after.empty()
                     ? std::string("the start")
                     : "line " + std::to_string(kill.occurrence) + " with \"" + kill.after + "\"" +
                           (kill.since.empty() ? "" : " after \"" + kill.since + "\""))
             << (run.killed ? "" : " (it had ended by then)")
             << (run.said("RESTORED") ? ", after RESTORED" : "");
        return text.str();
    }

    // Every run in a line, then each one that lost something with what it lost.
    void report() const {
        std::map<std::string, std::pair<int, int>> tally; // failed, run
        for (const Outcome &outcome : outcomes) {
            auto &[failed, run] = tally[outcome.scenario];
            ++run;
            failed += outcome.problem.empty() ? 0 : 1;
            std::printf("%s, %s: %s\n", outcome.scenario.c_str(), outcome.kill.c_str(),
                        outcome.problem.empty() ? "nothing lost" : "LOST OR CHANGED");
        }
        for (const auto &[scenario, counts] : tally) {
            std::printf("%s: %d of %d runs lost or changed something\n", scenario.c_str(),
                        counts.first, counts.second);
        }
        for (const Outcome &outcome : outcomes) {
            if (!outcome.problem.empty()) {
                ADD_FAILURE() << "seed " << seed << ", " << outcome.scenario << ", " << outcome.kill
                              << "; the child's last lines:\n"
                              << outcome.lastLines << "after the restart:" << outcome.problem;
            }
        }
    }

    // Seeds the homes and the cloud of every scenario, once.
    std::vector<Scenario> prepareScenarios() {
        const fs::path prepared = folder.path() / "prepared";

        // A device's first upload: a large store never synced.
        const fs::path upload = prepared / "upload";
        seedHome(upload / "home");
        const Holding seeded = readHome(upload / "home");

        // A device that synced, then another device changed things: the first one catches up.
        const fs::path catchUp = prepared / "catch-up";
        copyFolder(upload, catchUp);
        settleIn(catchUp);
        const fs::path other = catchUp / "other";
        makeHome(other);
        settleIn(catchUp,
                 {"author", "B", std::to_string(addedByOtherDevice), std::to_string(deletedEvery)},
                 other);
        const Holding afterOtherDevice = readHome(other);
        fs::remove_all(other);
        EXPECT_EQ(
            afterOtherDevice.decisions.size(),
            static_cast<std::size_t>(seededDecisionCount + addedByOtherDevice -
                                     (seededDecisionCount + deletedEvery - 1) / deletedEvery));
        EXPECT_EQ(difference(afterOtherDevice, readCloud(catchUp / "cloud")), "");

        // A new device fetching all of it.
        const fs::path newDevice = prepared / "new-device";
        fs::create_directories(newDevice);
        fs::copy(catchUp / "cloud", newDevice / "cloud", fs::copy_options::recursive);
        makeHome(newDevice / "home");

        // A device holding all of it restores a backup of a different size.
        const fs::path restore = prepared / "restore";
        copyFolder(catchUp, restore);
        settleIn(restore);
        const fs::path archive = ZerezozuDocumentContent::exportArchive(
            restoredUserData(), ZerezozuCore::Date::now(), restore, "Wheelwise");
        Holding restored = afterOtherDevice;
        {
            const UserData data = restoredUserData();
            for (const Zerezozu &decision : data.zerezozuList()) {
                restored.addDecision(decision);
            }
            for (const Tag &tag : data.tags()) {
                restored.addTag(tag);
            }
        }

        const auto heldWindows = [](Scenario scenario) {
            scenario.window = "in its held window";
            scenario.windowOpens = stateReport;
            scenario.windowSince = storeChange;
            return scenario;
        };
        return {
            heldWindows({.name = "a first upload",
                         .prepared = upload,
                         .arguments = {"settle"},
                         .expected = seeded,
                         .kills = 10,
                         .windowKills = 4}),
            heldWindows({.name = "a device catching up with another's records and deletions",
                         .prepared = catchUp,
                         .arguments = {"settle"},
                         .expected = afterOtherDevice,
                         .kills = 10,
                         .windowKills = 6}),
            heldWindows({.name = "a new device fetching everything",
                         .prepared = newDevice,
                         .arguments = {"settle"},
                         .expected = afterOtherDevice,
                         .kills = 8,
                         .windowKills = 6}),
            {.name = "a restore",
             .prepared = restore,
             .arguments = {"restore", archive.string()},
             .expected = restored,
             .expectedUnlessConfirmed = afterOtherDevice,
             .confirmation = "RESTORED",
             .kills = 8,
             .windowKills = 4,
             .window = "once it said it succeeded",
             .windowOpens = "RESTORED"},
        };
    }

    std::mutex mutex;
    std::vector<Outcome> outcomes;
};

TEST_F(SyncKillTest, AKillAtAnyMomentOfASyncOrARestoreLosesNothing) {
    const std::vector<Scenario> scenarios = prepareScenarios();
    ASSERT_FALSE(HasFailure()) << "the scenarios could not be prepared";

    // Each scenario once uncut, to measure it (and check it too), then the kills.
    std::vector<ChildRun> uncut(scenarios.size());
    std::vector<std::function<void()>> jobs;
    for (std::size_t index = 0; index < scenarios.size(); ++index) {
        jobs.emplace_back([this, &scenarios, &uncut, index] {
            uncut[index] = runOnce(scenarios[index], "uncut-" + std::to_string(index), {});
        });
    }
    runSideBySide(jobs);

    std::mt19937_64 random(seed);
    jobs.clear();
    for (std::size_t index = 0; index < scenarios.size(); ++index) {
        ASSERT_TRUE(uncut[index].settled()) << scenarios[index].name << "\n" << uncut[index].tail();
        for (int cut = 0; cut < scenarios[index].kills + scenarios[index].windowKills; ++cut) {
            const bool inWindow = cut >= scenarios[index].kills;
            const Kill kill = chooseKill(scenarios[index], inWindow, uncut[index], random);
            jobs.emplace_back([this, &scenarios, index, cut, kill, inWindow] {
                runOnce(scenarios[index],
                        "kill-" + std::to_string(index) + "-" + std::to_string(cut), kill,
                        inWindow);
            });
        }
    }
    EXPECT_GE(jobs.size(), 50u);
    runSideBySide(jobs);
    report();
}

} // namespace
