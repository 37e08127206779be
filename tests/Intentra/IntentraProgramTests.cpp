// Runs the real `intentra` program on an app group that the app's own writer filled, the way
// the system starts it: one process per question, the answer on standard output.

#include "IntentraTestData.h"
#include "Platform/Defaults/UntrustedFile.h"
#include "Platform/Defaults/UserDefaults.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SessionIndex.h"
#include "ZerezozuCore/SharedAppGroup.h"
#include "ZerezozuCore/UserData.h"
#include "tests/Support/FileText.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

// POSIX leaves it to the program to declare this variable. run() copies it as the base of the
// child's environment.
extern char **environ;

using namespace IntentraTesting;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// What one finished run left behind. The status is the exit code, or 128 plus the signal number if
// a signal ended the process; -1 stays only while nothing has been filled in.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Everything about a folder tree that a write could change: the entries, their kind, mode,
// size, inode and change time, and every file's bytes.
struct TreeEntry {
    fs::file_type type;
    mode_t mode;
    off_t size;
    ino_t inode;
    // Modification time in nanoseconds: the seconds times 1000000000 plus the nanosecond part, so
    // a rewrite within the same second still shows.
    long long modified;
    // Empty for anything but a regular file.
    std::string bytes;

    friend bool operator==(const TreeEntry &, const TreeEntry &) = default;
};
using TreeSnapshot = std::optional<std::map<std::string, TreeEntry>>;

// Maps each path relative to the root to its entry. A missing root gives nullopt while an empty
// folder gives an empty map, so creating the folder already counts as a change. The map sorts by
// path, which makes two snapshots comparable although the directory iterator promises no order.
TreeSnapshot snapshot(const fs::path &root) {
    if (!fs::exists(root)) {
        return std::nullopt;
    }
    std::map<std::string, TreeEntry> entries;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root)) {
        struct stat status {};
        // lstat describes a symbolic link itself. Following it would record the target, such as
        // /dev/zero, and miss a replaced link.
        if (::lstat(entry.path().c_str(), &status) != 0) {
            throw std::system_error(errno, std::generic_category(), "lstat");
        }
        // Taken without following links, because only regular files are read below: opening a pipe
        // that nobody writes to would block, and reading through a link to /dev/zero would not
        // end.
        const fs::file_type type = entry.symlink_status().type();
        entries.emplace(fs::relative(entry.path(), root).string(),
                        TreeEntry{type, status.st_mode, status.st_size, status.st_ino,
                                  status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec,
                                  type == fs::file_type::regular ? readFile(entry.path()) : ""});
    }
    return entries;
}

// The sample's winner is random, so tests can only ask whether a value is one of its option names.
// The names are the English ones, which fits the default locale of run().
bool isSampleOption(const std::string &name) {
    return std::find(sampleOptionNames.begin(), sampleOptionNames.end(), name) !=
           sampleOptionNames.end();
}

// Gives each test its own folder tree and the helpers to fill and question it. Data goes in
// through mirror() or writeToGroup(), and questions go through ask(), which adds the folder option
// and calls answer(), which wraps run() in checks. Tests that expect a failure or need the raw
// text call run() directly, since answer() demands status 0 and JSON.
class IntentraProgramTest : public ::testing::Test {
protected:
    // Only names the folder; it does not exist until a test writes to it. Lying under m_root, it
    // is covered by the snapshots.
    fs::path group() const { return m_root / "group"; }

    // Stores one value under a key of the app group, through the same writer the app uses.
    void writeToGroup(std::string_view key, Platform::DefaultsValue value) {
        // Must be set before the suite is requested, since this variable leads the writer to the
        // test's group. It changes only the test's own process: run() removes it from what the
        // program receives.
        m_environment.set("WHEELWISE_APP_GROUP", group().string());
        std::optional<Platform::UserDefaults> suite = ZerezozuCore::SharedAppGroup::userDefaults();
        // A failed assertion leaves only this helper, not the test that called it; the failure is
        // still recorded.
        ASSERT_TRUE(suite);
        ASSERT_TRUE(suite->set(key, std::move(value)));
    }

    // What the app mirrors: the JSON of its user data, as bytes under "session".
    void mirror(const ZerezozuCore::UserData &data) {
        writeToGroup(ZerezozuCore::SharedAppGroup::Key::userData,
                     ZerezozuCore::JsonEncoder().encodeToBytes(data));
    }

    // Runs the program with the arguments, in an environment of the test's own: the home and
    // data folders lie inside the test's tree (so nothing the program could write escapes the
    // check), English unless `environment` says otherwise, and no app-group variable unless
    // `environment` sets one.
    ProgramRun run(const std::vector<std::string> &arguments,
                   const std::map<std::string, std::string> &environment = {},
                   const char *standardOutput = nullptr) {
        std::map<std::string, std::string> variables;
        for (char **entry = environ; *entry != nullptr; ++entry) {
            const std::string text(*entry);
            // Splitting at the first equals sign keeps any later ones in the value. Entries
            // without one are skipped.
            const auto equals = text.find('=');
            if (equals != std::string::npos) {
                variables[text.substr(0, equals)] = text.substr(equals + 1);
            }
        }
        // Settings of the machine that could lead the program to another group or language are
        // removed, so a test sees only what it passes in itself.
        for (const char *name : {"WHEELWISE_APP_GROUP", "WHEELWISE_HOME", "WHEELWISE_CLOUD",
                                 "LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
            variables.erase(name);
        }
        variables["HOME"] = (m_root / "home").string();
        variables["XDG_DATA_HOME"] = (m_root / "data").string();
        // LC_ALL outranks the other two variables, so the English default is added only if the
        // test names none of the three. With LANG=zh_CN.UTF-8 alone, an added LC_ALL=en_US.UTF-8
        // would hide the Chinese setting.
        if (!environment.contains("LC_ALL") && !environment.contains("LC_MESSAGES") &&
            !environment.contains("LANG")) {
            variables["LC_ALL"] = "en_US.UTF-8";
        }
        // Applied last, so a test can override anything set above, including HOME and the data
        // folder.
        for (const auto &[name, value] : environment) {
            variables[name] = value;
        }

        // All texts are collected before any pointer is taken, because a growing vector moves its
        // strings and would leave earlier pointers dangling. The vector must then stay untouched
        // until the spawn has returned.
        std::vector<std::string> environmentTexts;
        for (const auto &[name, value] : variables) {
            environmentTexts.push_back(name + "=" + value);
        }
        std::vector<char *> envp;
        for (std::string &text : environmentTexts) {
            envp.push_back(text.data());
        }
        // posix_spawn finds the end of both arrays by a null pointer.
        envp.push_back(nullptr);

        // By convention the first argument is the program itself; the same text also serves as the
        // path to start.
        std::vector<std::string> argumentTexts = {INTENTRA_EXECUTABLE};
        argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
        std::vector<char *> argv;
        for (std::string &text : argumentTexts) {
            argv.push_back(text.data());
        }
        argv.push_back(nullptr);

        // The outputs lie in a folder outside m_root. Inside it, each run would change the tree
        // and fail the snapshot comparison in answer().
        const fs::path outPath = m_outputs / "stdout";
        const fs::path errPath = m_outputs / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The files are opened in the child, in the order added here. Reading from /dev/null gives
        // end of file at once, so the program cannot wait for input from the terminal.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        // O_TRUNC matters because every run of a test reuses the same two files: a short answer
        // must not keep the tail of a longer one before it.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                         standardOutput ? standardOutput : outPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        // posix_spawn returns the error number itself instead of setting errno, which is why the
        // result is what gets thrown below. The actions are released first, so the throwing path
        // frees them too.
        const int spawned =
            ::posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            throw std::system_error(spawned, std::generic_category(), "posix_spawn");
        }
        int status = 0;
        // A signal can interrupt the wait before the child has ended, so only EINTR leads to
        // another try.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ProgramRun result;
        // A program killed by SIGKILL, signal 9, gives 137, which cannot be mistaken for the codes
        // 0, 1 and 2 that the tests expect.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // With a caller's own target, such as /dev/full, there is no captured file to read back.
        result.out = standardOutput ? "" : readFile(outPath);
        result.err = readFile(errPath);
        return result;
    }

    // Runs the program, checks that nothing in the test's tree changed (app group, home and
    // data folders alike), that the run succeeded and said nothing on standard error, and
    // gives back the answer.
    json answer(const std::vector<std::string> &arguments,
                const std::map<std::string, std::string> &environment = {}) {
        // Taken after the test has filled the group and right before the run, so any difference
        // afterwards comes from the program.
        const TreeSnapshot before = snapshot(m_root);
        const ProgramRun result = run(arguments, environment);
        EXPECT_EQ(snapshot(m_root), before)
            << "the program changed files: " << ::testing::PrintToString(arguments);
        EXPECT_EQ(result.status, 0) << ::testing::PrintToString(arguments);
        EXPECT_EQ(result.err, "") << ::testing::PrintToString(arguments);
        EXPECT_TRUE(result.out.ends_with("\n")) << result.out;
        // The checks above do not stop the test, but text that is not JSON throws here and fails
        // it.
        return json::parse(result.out);
    }

    // The answer when the group is read through --group-dir.
    json ask(std::vector<std::string> arguments) {
        // The option goes in front of the operation, so {"match", ""} becomes --group-dir, the
        // folder, match and the empty operand.
        arguments.insert(arguments.begin(), {"--group-dir", group().string()});
        return answer(arguments);
    }

    // Members are initialized in the order of their declaration, so both folders must stay above
    // the paths that are taken from them.
    TemporaryFolder m_rootFolder{"intentra-program"};
    TemporaryFolder m_outputsFolder{"intentra-output"};
    const fs::path m_root = m_rootFolder.path();
    const fs::path m_outputs = m_outputsFolder.path();
    ScopedEnvironment m_environment;
};

} // namespace

TEST_F(IntentraProgramTest, DecideDrawsByWeightFromTheMirroredData) {
    mirror(sampleUserData("lunch"));
    // Lunch: Soup 1, Pasta disabled, Rice weight 0, Salad 3.
    std::map<std::string, int> counts;
    // Sixty draws are enough to make a wrong weight visible while still starting only sixty
    // processes.
    constexpr int runs = 60;
    for (int i = 0; i < runs; ++i) {
        const json result = ask({"decide"});
        ASSERT_EQ(result.size(), 2u) << result.dump();
        EXPECT_EQ(result.at("dialog"), result.at("value"));
        // Every value is counted under its own name, including ones that should not occur, so a
        // win by Pasta or Rice makes the sum below fall short of 60.
        ++counts[result.at("value").get<std::string>()];
    }
    EXPECT_EQ(counts["Soup"] + counts["Salad"], runs) << "a disabled or weightless option won";
    // Salad has weight 3 out of 1 + 3, so 45 of 60 wins are expected. The tolerance of 20 is about
    // six standard deviations (each about 3.4), so chance alone practically does not fail the
    // test, while a share well below half does.
    EXPECT_NEAR(counts["Salad"], runs * 0.75, 20);
}

TEST_F(IntentraProgramTest, AnswersFromTheMirroredData) {
    mirror(sampleUserData("lunch"));
    // The order by rank, which the selection does not affect: "lunch" is selected and still comes
    // third.
    const json rankOrder =
        json::parse(R"([{"id":"weekend","name":"Weekend"},{"id":"coffee","name":"Café run"},)"
                    R"({"id":"lunch","name":"Lunch"},{"id":"drained","name":"Drained"},)"
                    R"({"id":"chores","name":"Chores"}])");
    struct Case {
        std::vector<std::string> arguments;
        json expected;
    };
    const Case cases[] = {
        {{"default"}, {{"id", "lunch"}, {"name", "Lunch"}}},
        {{"all"}, rankOrder},
        {{"suggested"}, rankOrder},
        // By the decision's name and through an option's name ("CAFÉ brunch").
        {{"match", "cafe"},
         json::parse(R"([{"id":"weekend","name":"Weekend"},)"
                     R"({"id":"coffee","name":"Café run"}])")},
        {{"match", ""}, rankOrder},
        {{"match", "nothing like it"}, json::array()},
        {{"entities", "chores", "lunch", "ghost", "lunch"},
         json::parse(R"([{"id":"lunch","name":"Lunch"},{"id":"chores","name":"Chores"}])")},
        {{"entities", "ghost"}, json::array()},
        // No option can win: all disabled, all of weight 0.
        {{"decide", "drained"}, {{"value", "???"}, {"dialog", "???"}}},
        {{"decide", "chores"}, {{"value", "???"}, {"dialog", "???"}}},
    };
    // Each answer is compared as parsed JSON, so the order of keys within an object does not
    // matter here, while the order of list elements does.
    for (const Case &testCase : cases) {
        EXPECT_EQ(ask(testCase.arguments), testCase.expected)
            << ::testing::PrintToString(testCase.arguments);
    }
}

TEST_F(IntentraProgramTest, WritesTextAsUtf8) {
    mirror(sampleUserData());
    // Looks at the raw output, because parsing would turn an escaped é into the same string and
    // hide the difference.
    const ProgramRun result = run({"--group-dir", group().string(), "match", "cafe"});
    EXPECT_NE(result.out.find("\"name\":\"Café run\""), std::string::npos) << result.out;
}

TEST_F(IntentraProgramTest, DecideOfADeletedDecisionUsesTheSampleNotTheSelection) {
    mirror(sampleUserData("lunch"));
    // The answer is a random draw, so a single run from the selected decision could hit a name
    // that the sample has as well. Twenty runs make such a mix-up unlikely to pass.
    for (int i = 0; i < 20; ++i) {
        const std::string value = ask({"decide", "deleted"}).at("value").get<std::string>();
        EXPECT_TRUE(isSampleOption(value)) << value;
    }
}

TEST_F(IntentraProgramTest, DefaultWithoutOrWithAStaleSelectionIsTheSample) {
    // The first round stores no selection at all, the second one an id that no stored decision
    // has. Both must lead to the same result.
    for (const std::optional<std::string> &selected :
         {std::optional<std::string>(), std::optional<std::string>("deleted")}) {
        const ZerezozuCore::UserData data = sampleUserData(selected);
        mirror(data);
        const json entity = ask({"default"});
        EXPECT_EQ(entity.at("name"), sampleQuestion) << selected.value_or("(none)");
        // The id must be unknown to the stored data, which shows that the answer is a newly built
        // decision and not a stored one.
        EXPECT_FALSE(data.zerezozu(entity.at("id").get<std::string>())) << entity.dump();
    }
}

TEST_F(IntentraProgramTest, WithoutUsableDataEveryQueryAnswersWithANewSample) {
    const std::string validSession = ZerezozuCore::JsonEncoder().encode(sampleUserData());
    struct Variant {
        const char *name;
        // Builds the state of the group for one variant. It runs after the old group has been
        // removed, so it starts from nothing.
        std::function<void()> prepare;
        // False if prepare leaves the group absent, which allows the check at the end of the loop
        // that no query has created it.
        bool writesGroup = true;
    };
    const Variant variants[] = {
        {"no app group at all", [] {}, false},
        {"no session key",
         [&] { writeToGroup(ZerezozuCore::SharedAppGroup::Key::preference, "{}"); }},
        {"session not JSON",
         [&] {
             writeToGroup(ZerezozuCore::SharedAppGroup::Key::userData,
                          Platform::DefaultsValue::Bytes{'n', 'o', 't', ' ', 'j', 's', 'o', 'n'});
         }},
        {"session not an object",
         [&] {
             writeToGroup(ZerezozuCore::SharedAppGroup::Key::userData,
                          Platform::DefaultsValue::Bytes{'[', ']'});
         }},
        // The right JSON, but as text rather than the data the app stores.
        {"session a string",
         [&] { writeToGroup(ZerezozuCore::SharedAppGroup::Key::userData, validSession); }},
    };
    // With usable data some of these would give an empty list or several entries. Without it, each
    // of them must give exactly the sample, even a search for "cafe" or a request for ids that the
    // sample does not have.
    const std::vector<std::vector<std::string>> listQueries = {
        {"suggested"}, {"all"}, {"match", "cafe"}, {"match", ""}, {"entities", "lunch", "coffee"},
    };
    for (const Variant &variant : variants) {
        SCOPED_TRACE(variant.name);
        std::error_code ignored;
        // All variants share one group folder, so remains of the last one would spoil the next.
        // The error code keeps the call from throwing, as the folder may not exist yet.
        fs::remove_all(group(), ignored);
        variant.prepare();

        for (const std::vector<std::string> &query : listQueries) {
            const json first = ask(query);
            // Asked twice because the ids are the only sign that separates a new sample from one
            // kept between runs.
            const json second = ask(query);
            // Must hold before first[0] is read below, so a wrong size ends the test here.
            ASSERT_EQ(first.size(), 1u) << first.dump();
            ASSERT_EQ(second.size(), 1u) << second.dump();
            EXPECT_EQ(first[0].at("name"), sampleQuestion);
            EXPECT_NE(first[0].at("id"), second[0].at("id")) << "the sample is built anew";
        }
        const json first = ask({"default"});
        const json second = ask({"default"});
        EXPECT_EQ(first.at("name"), sampleQuestion);
        EXPECT_NE(first.at("id"), second.at("id"));
        // An id that would exist in the usual data makes no difference here: "lunch" cannot be
        // found, so the sample decides as well.
        for (const std::vector<std::string> &decide :
             std::vector<std::vector<std::string>>{{"decide"}, {"decide", "lunch"}}) {
            const std::string value = ask(decide).at("value").get<std::string>();
            EXPECT_TRUE(isSampleOption(value)) << value;
        }
        if (!variant.writesGroup) {
            // Reading a group that is not there does not make one.
            EXPECT_FALSE(fs::exists(group()));
        }
    }
}

TEST_F(IntentraProgramTest, FindsTheAppGroupAsTheAppDoes) {
    mirror(sampleUserData("lunch"));
    // Nothing creates this folder, so a program that looks there finds no data and answers with
    // the sample.
    const std::string elsewhere = (m_root / "elsewhere").string();
    const json lunch = {{"id", "lunch"}, {"name", "Lunch"}};

    // The app's own variable alone.
    EXPECT_EQ(answer({"default"}, {{"WHEELWISE_APP_GROUP", group().string()}}), lunch);
    // --group-dir wins over the variable, either way round.
    EXPECT_EQ(
        answer({"--group-dir", group().string(), "default"}, {{"WHEELWISE_APP_GROUP", elsewhere}}),
        lunch);
    // The option wins even when its folder is missing. Falling back to the variable's group would
    // answer "Lunch" instead of the sample question.
    EXPECT_EQ(
        answer({"default", "--group-dir=" + elsewhere}, {{"WHEELWISE_APP_GROUP", group().string()}})
            .at("name"),
        sampleQuestion);
    EXPECT_FALSE(fs::exists(elsewhere));
}

TEST_F(IntentraProgramTest, TakesTheSampleLanguageFromTheLocaleVariables) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char *question;
    };
    // No data is mirrored, so the answer is the sample and its question shows the language chosen.
    // LC_ALL counts before LC_MESSAGES, and that before LANG: Chinese messages win over an English
    // LANG, but a Chinese LANG loses to an English LC_ALL. Each case names at least one of the
    // three, so run() adds no default.
    const Case cases[] = {
        {{{"LC_ALL", "zh_CN.UTF-8"}}, "午饭吃什么？"},
        {{{"LANG", "zh_CN.UTF-8"}}, "午饭吃什么？"},
        {{{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "午饭吃什么？"},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, "What's for lunch?"},
        {{{"LANG", "C"}}, "What's for lunch?"},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(
            answer({"--group-dir", group().string(), "default"}, testCase.environment).at("name"),
            testCase.question)
            << ::testing::PrintToString(testCase.environment);
    }
}

TEST_F(IntentraProgramTest, UsageErrorsExitWithTwoAndTheHelpWithZero) {
    mirror(sampleUserData());
    // These lines are mistakes before any data matters, so the mirrored group must be left alone
    // as well. run() is used directly because answer() expects status 0.
    for (const std::vector<std::string> &arguments : std::vector<std::vector<std::string>>{
             {}, {"spin"}, {"match"}, {"decide", "a", "b"}, {"all", "--group-dir"}}) {
        const TreeSnapshot before = snapshot(m_root);
        const ProgramRun result = run(arguments);
        EXPECT_EQ(snapshot(m_root), before);
        EXPECT_EQ(result.status, 2) << ::testing::PrintToString(arguments);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("intentra: ")) << result.err;
    }
    const ProgramRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: intentra")) << help.out;
    EXPECT_EQ(help.err, "");
}

TEST_F(IntentraProgramTest, AnAnswerThatCannotBeWrittenIsNoSuccess) {
    // /dev/full is a device whose writes fail as if the disk were full; not every system has it.
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    mirror(sampleUserData());
    // The question itself is valid and its data is there, so only the failing write can explain
    // status 1.
    const ProgramRun result = run({"--group-dir", group().string(), "all"}, {}, "/dev/full");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err, "");
}

// Whatever another program or a damaged disk left in the app group, every question is answered
// at once with the sample decision, and nothing in the group changes.
TEST_F(IntentraProgramTest, EveryHostileGroupLayoutIsAnsweredWithTheSample) {
    // The file in which the suite is stored. Layouts that cannot be produced through the writer
    // are placed here by hand.
    const fs::path suite = group() / "Library" / "Preferences" /
                           (std::string(ZerezozuCore::SharedAppGroup::identifier) + ".json");
    // Goes through the regular writer, so the suite around it is well-formed and only the stored
    // session bytes are bad.
    const auto session = [&](const std::string &bytes) {
        writeToGroup(ZerezozuCore::SharedAppGroup::Key::userData,
                     Platform::DefaultsValue::Bytes(bytes.begin(), bytes.end()));
    };
    // Replaces the whole suite file, so here the outer store itself is what cannot be read as
    // expected.
    const auto suiteText = [&](const std::string &text) { writeFile(suite, text); };
    struct Layout {
        const char *name;
        std::function<void()> make;
        bool huge = false;
    };
    // The layouts aim at different limits: nesting depth, number range, the kind of file and its
    // size. The 12 000 lists are all closed again, so that text is valid JSON and only its depth
    // is unusual, while the 100 000 arrays are left open.
    const Layout layouts[] = {
        {"session of 100 000 nested arrays", [&] { session(std::string(100000, '[')); }},
        {"session of a number beyond double", [&] { session("1e400"); }},
        {"suite of 12 000 nested lists",
         [&] {
             suiteText("{\"session\":" + std::string(12000, '[') + std::string(12000, ']') + "}");
         }},
        {"suite with a number beyond double", [&] { suiteText("{\"session\":1e400}"); }},
        {"suite a pipe",
         [&] {
             // The group was removed just before, so the parent folders have to be made again
             // before the pipe can be placed.
             fs::create_directories(suite.parent_path());
             // Opening a pipe for reading normally waits for a writer, and there is none, so a
             // program that simply opened it would hang here.
             ASSERT_EQ(::mkfifo(suite.c_str(), 0600), 0);
         }},
        {"suite a link to /dev/zero",
         [&] {
             // A link to /dev/zero has no end to read, so a reader that goes by the end of the
             // file would not finish.
             fs::create_directories(suite.parent_path());
             fs::create_symlink("/dev/zero", suite);
         }},
        {"suite a folder", [&] { fs::create_directories(suite); }},
        {"suite far too large",
         [&] {
             suiteText("{}");
             // Extends the file to one byte above the limit, the smallest size that must be
             // refused. The added part reads as zero bytes.
             fs::resize_file(suite, Platform::UntrustedFile::maximumStoreSize + 1);
         },
         true},
    };
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.name);
        std::error_code ignored;
        fs::remove_all(group(), ignored);
        layout.make();
        // ask() compares full snapshots including the bytes of each file, which suits every layout
        // but the huge one.
        if (!layout.huge) {
            EXPECT_EQ(ask({"default"}).at("name"), sampleQuestion);
            EXPECT_TRUE(isSampleOption(ask({"decide"}).at("value").get<std::string>()));
            continue;
        }
        // Too large to take a snapshot of: the size alone shows it was left alone.
        const ProgramRun result = run({"--group-dir", group().string(), "default"});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(json::parse(result.out).at("name"), sampleQuestion);
        // Compares with the same size that the layout set, so a file that was cut short, replaced
        // or extended is noticed.
        EXPECT_EQ(fs::file_size(suite), Platform::UntrustedFile::maximumStoreSize + 1);
    }
}

// A mirror large enough to be kept beside the suite, as the app's session is, is read from there.
TEST_F(IntentraProgramTest, ReadsALargeMirrorKeptBesideTheSuite) {
    std::vector<ZerezozuCore::Zerezozu> list;
    // Each decision has a single option that carries its number, so decide has only one possible
    // result and the answer tells which decision was read.
    for (int index = 0; index < 400; ++index) {
        list.push_back(decision({.id = "d" + std::to_string(index),
                                 .name = "Decision " + std::to_string(index),
                                 .options = {{.name = "Option of " + std::to_string(index)}}}));
    }
    mirror(userData(std::move(list), "d7"));
    const fs::path values = group() / "Library/Preferences/group.com.larkfen.zerezozu.values";
    // Without this check the test could pass on data stored inside the suite and say nothing about
    // the folder next to it.
    ASSERT_TRUE(fs::is_directory(values)) << "the session is not kept beside the suite";
    EXPECT_EQ(ask({"decide"}).at("value"), "Option of 7");
    // d399 is the last of the 400 entries, so the stored session must have been read to its end.
    // d400 lies one past it and gets the sample instead.
    EXPECT_EQ(ask({"decide", "d399"}).at("value"), "Option of 399");
    EXPECT_EQ(ask({"default"}).at("id"), "d7");
    EXPECT_TRUE(isSampleOption(ask({"decide", "d400"}).at("value").get<std::string>()));
}

// With the index the app writes beside the session, one that no longer fits it, or none, decide
// answers the same: from the session as it is now.
TEST_F(IntentraProgramTest, DecideAnswersAlikeWithOrWithoutAFittingIndex) {
    // Large enough to be kept beside the suite; the last fifty repeat the ids of the first.
    const auto sessionOf = [](const std::string &prefix) {
        std::vector<ZerezozuCore::Zerezozu> list;
        for (int index = 0; index < 150; ++index) {
            // The ids start over at 100: entry 103 is again "d3", but its option ends in "103". An
            // answer ending in "3" therefore comes from the first of the two.
            list.push_back(decision({.id = "d" + std::to_string(index % 100),
                                     .name = "Decision " + std::to_string(index),
                                     .options = {{.name = prefix + std::to_string(index)}}}));
        }
        return ZerezozuCore::JsonEncoder().encode(userData(std::move(list), "d7"));
    };
    // Both sessions have the same ids in the same order, and their prefixes are equally long, so
    // the option names differ in wording but not in length.
    const std::string first = sessionOf("Option of ");
    const std::string second = sessionOf("Choice of ");
    const auto bytes = [](const std::string &text) {
        return ZerezozuCore::Bytes(text.begin(), text.end());
    };
    struct Case {
        std::string name;
        std::string session;
        std::optional<std::string> indexed; // the bytes the index describes
        std::string prefix;
    };
    // In the last case the index describes the first session while the group holds the second. An
    // answer starting with "Option of " would mean that outdated content was used.
    const Case cases[] = {
        {"the app's index", first, first, "Option of "},
        {"no index", first, std::nullopt, "Option of "},
        {"an index of the older session", second, first, "Choice of "},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        std::error_code ignored;
        fs::remove_all(group(), ignored);
        // The session is the one the answers must come from in all three cases. The index is
        // written afterwards and only where the case has one.
        writeToGroup(ZerezozuCore::SharedAppGroup::Key::userData, bytes(test.session));
        if (test.indexed) {
            // Built from the bytes named by the case, which need not be the session just stored.
            // That is how the outdated index comes about.
            const std::optional<ZerezozuCore::SessionIndex> index =
                ZerezozuCore::SessionIndexer().index(*test.indexed);
            ASSERT_TRUE(index);
            writeToGroup(ZerezozuCore::SharedAppGroup::Key::userDataIndex, bytes(index->encode()));
        }
        EXPECT_EQ(ask({"decide"}).at("value"), test.prefix + "7");
        // Entries 3 and 103 share this id. The first has to win with and without an index, so a
        // lookup that keeps the last one would answer "103".
        EXPECT_EQ(ask({"decide", "d3"}).at("value"), test.prefix + "3") << "the first of two";
        EXPECT_EQ(ask({"decide", "d99"}).at("value"), test.prefix + "99");
        // There are 150 entries, but their ids end at d99, so d100 is unknown and leads to the
        // sample.
        EXPECT_TRUE(isSampleOption(ask({"decide", "d100"}).at("value").get<std::string>()));
    }
}
