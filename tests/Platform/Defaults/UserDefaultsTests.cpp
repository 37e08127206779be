/*
 * Exercises persistent suites end to end against real files: where they live, how values travel
 * through them, and what becomes of damaged files, failed writes and rival processes. The fixture
 * points the home and group roots into a temporary folder and collects reported problems, so tests
 * can compare returned results with the files and with what the handler heard. Reading is expected
 * to change nothing on disk; the first write makes folders, sets an unreadable suite aside, clears
 * leftovers and moves large values into files of their own. Child processes inherit the redirected
 * environment at the fork and so open the same files.
 */
#include "Platform/Defaults/DefaultsCoding.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Defaults/UntrustedFile.h"
#include "Platform/Defaults/UserDefaults.h"
#include "tests/Support/FileText.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryFolder.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view groupName = StorageLocations::appGroupIdentifier;

// Runs `work` in a child process and gives its exit code (0 when `work` returned true).
int runInChild(const std::function<bool()> &work) {
    const pid_t child = ::fork();
    // The child must leave through _exit: returning would run the rest of the test a second time
    // and destroy the fixture's folder while the parent still uses it.
    if (child == 0) {
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    // A failed fork, a failed wait and a child ended by a signal all give -1. Exit codes lie
    // between 0 and 255, so this cannot be mistaken for one.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Keeps the twelve mode bits, setuid, setgid and sticky included, and drops the file type. A stray
// sticky bit would therefore fail a comparison with 0700.
mode_t modeOf(const fs::path &path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// Finds the kept copies of unreadable suites, which carry the suite's file name plus ".corrupt-"
// and an ending. The result is sorted because a directory has no defined order. The suite's folder
// must exist, as this form of the iterator throws otherwise.
std::vector<fs::path> setAsideFiles(const fs::path &file) {
    std::vector<fs::path> found;
    const std::string prefix = file.filename().string() + ".corrupt-";
    for (const auto &entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Gives each test its own roots and gathers the reported problems in order. The handler captures
// this fixture, so TearDown has to clear it before the fixture goes away.
class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a folder the roots would become the relative paths "home" and "group" in the
        // working directory. A fatal failure in SetUp keeps the test body from running.
        ASSERT_FALSE(m_folder.path().empty());
        m_environment.set("WHEELWISE_HOME", (m_folder.path() / "home").string());
        m_environment.set("WHEELWISE_APP_GROUP", (m_folder.path() / "group").string());
        UserDefaults::setProblemHandler(
            [this](const DefaultsProblem &problem) { m_problems.push_back(problem); });
    }
    void TearDown() override { UserDefaults::setProblemHandler(nullptr); }

    // Opens the group suite under the root set at this moment. ASSERT needs a function returning
    // void, so a failure is recorded with EXPECT and the standard suite is returned as a stand-by.
    UserDefaults openGroup() {
        auto defaults = UserDefaults::suite(groupName);
        EXPECT_TRUE(defaults);
        return defaults ? *defaults : UserDefaults::standard();
    }

    // Declared first and hence destroyed last, after the environment object whose variables point
    // into this folder.
    TemporaryFolder m_folder;
    ScopedEnvironment m_environment;
    std::vector<DefaultsProblem> m_problems;
};

} // namespace

// Standard and other named suites share the home root and differ in the file name. The group suite
// sits in a tree of the same shape under the group root.
TEST_F(UserDefaultsTest, SuitesLiveInTheirContainers) {
    EXPECT_EQ(UserDefaults::standard().filePath(),
              m_folder.path() / "home/Library/Preferences/com.larkfen.zerezozu.json");
    EXPECT_EQ(openGroup().filePath(),
              m_folder.path() / "group/Library/Preferences/group.com.larkfen.zerezozu.json");
    const auto other = UserDefaults::suite("com.example.other_suite-2");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->filePath(),
              m_folder.path() / "home/Library/Preferences/com.example.other_suite-2.json");
}

TEST_F(UserDefaultsTest, EveryKindRoundTripsThroughAFreshSuite) {
    const DefaultsValue::Bytes bytes{0x7B, 0x7D, 0x00, 0xFF};
    const DefaultsValue::List list{1, "two", DefaultsValue::Bytes{3}};
    const DefaultsValue::Map map{{"flag", true}, {"nested", DefaultsValue::Map{{"x", 1.5}}}};
    UserDefaults writer = openGroup();
    ASSERT_TRUE(writer.set("session", bytes));
    // This text is the Base64 form of the very bytes stored under "session". Being given as text,
    // it must answer to string() and not to data().
    ASSERT_TRUE(writer.set("base64", "e30A/w=="));
    ASSERT_TRUE(writer.set("integer", std::int64_t{9007199254740993}));
    ASSERT_TRUE(writer.set("integralReal", 4.0));
    ASSERT_TRUE(writer.set("real", 0.1));
    ASSERT_TRUE(writer.set("flag", false));
    ASSERT_TRUE(writer.set("list", list));
    ASSERT_TRUE(writer.set("map", map));

    const UserDefaults reader = openGroup();
    EXPECT_EQ(reader.data("session"), bytes);
    EXPECT_FALSE(reader.string("session"));
    EXPECT_EQ(reader.string("base64"), "e30A/w==");
    EXPECT_FALSE(reader.data("base64"));
    EXPECT_EQ(reader.integer("integer"), 9007199254740993);
    // The stored kind is still real, although integer() on the next line accepts the same value as
    // 4.
    EXPECT_EQ(reader.object("integralReal"), DefaultsValue(4.0));
    EXPECT_EQ(reader.integer("integralReal"), 4);
    EXPECT_EQ(reader.number("real"), 0.1);
    EXPECT_EQ(reader.boolean("flag"), false);
    EXPECT_EQ(reader.array("list"), list);
    EXPECT_EQ(reader.dictionary("map"), map);
    EXPECT_FALSE(reader.object("missing"));
    // Keys come back in sorted order, not in the order of writing.
    EXPECT_EQ(reader.keys(), (std::vector<std::string>{"base64", "flag", "integer", "integralReal",
                                                       "list", "map", "real", "session"}));
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(UserDefaultsTest, OverwriteAndRemoveKeepTheOtherKeys) {
    UserDefaults defaults = openGroup();
    ASSERT_TRUE(defaults.set("a", 1));
    ASSERT_TRUE(defaults.set("b", 2));
    // The new value may be of another kind: the integer gives way to a string under the same key.
    ASSERT_TRUE(defaults.set("a", "replaced"));
    EXPECT_EQ(defaults.string("a"), "replaced");
    EXPECT_TRUE(defaults.remove("a"));
    // Removing a key that is not there counts as success, since the key is absent afterwards as
    // asked.
    EXPECT_TRUE(defaults.remove("never there"));
    EXPECT_FALSE(openGroup().object("a"));
    EXPECT_EQ(openGroup().integer("b"), 2);
}

TEST_F(UserDefaultsTest, FilesArePrivate) {
    UserDefaults defaults = openGroup();
    ASSERT_TRUE(defaults.set("key", 1));
    const fs::path preferences = defaults.filePath().parent_path();
    EXPECT_EQ(modeOf(defaults.filePath()), 0600U);
    EXPECT_EQ(modeOf(preferences / "group.com.larkfen.zerezozu.lock"), 0600U);
    // Folders created on the way down must be as private as the last one, not just the folder that
    // holds the suite.
    for (const fs::path &folder :
         {m_folder.path() / "group", m_folder.path() / "group/Library", preferences}) {
        EXPECT_EQ(modeOf(folder), 0700U) << folder;
    }
    // Only the suite and its lock: no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(preferences), fs::directory_iterator()), 2);
}

TEST_F(UserDefaultsTest, AValueWrittenByAnotherProcessIsSeenByTheNextRead) {
    const UserDefaults reader = openGroup();
    // Reads once before the child writes, so that anything the reader remembers from an empty
    // suite is outdated afterwards.
    EXPECT_FALSE(reader.string("fromChild"));
    const int exitCode = runInChild([] {
        auto defaults = UserDefaults::suite(groupName);
        return defaults && defaults->set("fromChild", "hello");
    });
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(reader.string("fromChild"), "hello");

    // "HELLO" is as long as "hello", so the file keeps its size and a reader that compared sizes
    // alone would miss this change.
    ASSERT_EQ(runInChild([] {
                  auto defaults = UserDefaults::suite(groupName);
                  return defaults && defaults->set("fromChild", "HELLO");
              }),
              0);
    EXPECT_EQ(reader.string("fromChild"), "HELLO");
}

TEST_F(UserDefaultsTest, TwoProcessesWritingDifferentKeysLoseNothing) {
    constexpr int keysPerWriter = 40;
    // The pipe is the starting gate: a read on it blocks until every copy of the write end is
    // closed, and then returns 0.
    int startSignal[2];
    ASSERT_EQ(::pipe(startSignal), 0);
    std::vector<pid_t> writers;
    for (const char *prefix : {"first", "second"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child has to close the write end it inherited. Otherwise it would hold the pipe open
        // itself and wait for an end that does not come.
        if (child == 0) {
            ::close(startSignal[1]);
            char ignored = 0;
            // Both start together once the parent closes its end of the pipe.
            while (::read(startSignal[0], &ignored, 1) > 0) {
            }
            auto defaults = UserDefaults::suite(groupName);
            bool allWritten = defaults.has_value();
            for (int index = 0; allWritten && index < keysPerWriter; ++index) {
                // Both processes change the same suite. A set that worked from an outdated copy of
                // it would drop keys the other had just added, and the count below would fall
                // short.
                allWritten = defaults->set(std::string(prefix) + std::to_string(index), index);
            }
            ::_exit(allWritten ? 0 : 1);
        }
        writers.push_back(child);
    }
    ::close(startSignal[0]);
    ::close(startSignal[1]);
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const UserDefaults reader = openGroup();
    // Both children have been waited for, so the count is final: 2 * 40 = 80 keys.
    EXPECT_EQ(reader.keys().size(), 2U * keysPerWriter);
    for (int index = 0; index < keysPerWriter; ++index) {
        EXPECT_EQ(reader.integer("first" + std::to_string(index)), index);
        EXPECT_EQ(reader.integer("second" + std::to_string(index)), index);
    }
}

TEST_F(UserDefaultsTest, AnUnreadableFileIsSetAsideNotOverwritten) {
    // The texts fail at different depths: no content at all, JSON that breaks off, an array in
    // place of the object, and well-formed JSON whose value has no accepted form.
    const std::string unreadable[] = {
        "",
        "{\"session\": \"trunc",
        "[1, 2]",
        "{\"session\": null}",
        "{\"session\": {\"data\": \"@@@@\"}}",
        "{\"session\": {\"unknown\": 1}}",
    };
    for (const std::string &contents : unreadable) {
        SCOPED_TRACE(contents);
        TemporaryFolder folder;
        // Each text gets a root of its own, so files set aside in one pass do not count in the
        // next. The variable must be set before openGroup, which takes its path from it.
        m_environment.set("WHEELWISE_APP_GROUP", folder.path().string());
        m_problems.clear();
        UserDefaults defaults = openGroup();
        writeFile(defaults.filePath(), contents);

        // Reading finds nothing and leaves the file alone, and so does removing.
        EXPECT_FALSE(defaults.object("session"));
        EXPECT_TRUE(defaults.keys().empty());
        EXPECT_TRUE(defaults.remove("session"));
        EXPECT_EQ(readFile(defaults.filePath()), contents);
        EXPECT_TRUE(setAsideFiles(defaults.filePath()).empty());

        // Writing keeps the old text under another name and starts afresh.
        ASSERT_TRUE(defaults.set("fresh", 1));
        EXPECT_EQ(defaults.keys(), std::vector<std::string>{"fresh"});
        const auto setAside = setAsideFiles(defaults.filePath());
        ASSERT_EQ(setAside.size(), 1U);
        EXPECT_EQ(readFile(setAside.front()), contents);
        // The count covers the reads and the removal as well, so setting the file aside is the
        // only thing that may have been reported.
        ASSERT_EQ(m_problems.size(), 1U);
        EXPECT_EQ(m_problems[0].kind, DefaultsProblem::Kind::unreadableFileSetAside);
        EXPECT_EQ(m_problems[0].file, defaults.filePath());
        EXPECT_EQ(m_problems[0].setAsideAs, setAside.front());
    }
}

TEST_F(UserDefaultsTest, ASecondSetAsideKeepsTheFirst) {
    UserDefaults defaults = openGroup();
    writeFile(defaults.filePath(), "first broken");
    ASSERT_TRUE(defaults.set("a", 1));
    writeFile(defaults.filePath(), "second broken");
    ASSERT_TRUE(defaults.set("a", 2));
    const auto setAside = setAsideFiles(defaults.filePath());
    ASSERT_EQ(setAside.size(), 2U);
    // The names of the set-aside files need not sort in the order of writing, so the contents are
    // sorted before they are compared.
    std::vector<std::string> kept{readFile(setAside[0]), readFile(setAside[1])};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first broken", "second broken"}));
}

TEST_F(UserDefaultsTest, AFailedWriteSaysSoAndChangesNothing) {
    UserDefaults defaults = openGroup();
    // A folder in the place of the file: it can be neither read nor replaced.
    fs::create_directories(defaults.filePath());
    // The failure has to show twice, as a false result and as one reported problem with an error.
    // Nothing is set aside, since a folder is not a suite with broken text.
    EXPECT_FALSE(defaults.set("key", 1));
    EXPECT_TRUE(fs::is_directory(defaults.filePath()));
    EXPECT_TRUE(setAsideFiles(defaults.filePath()).empty());
    ASSERT_EQ(m_problems.size(), 1U);
    EXPECT_EQ(m_problems[0].kind, DefaultsProblem::Kind::writeFailed);
    EXPECT_TRUE(m_problems[0].error);
    // Takes away the empty folder, after which the same object, without being opened again, must
    // be able to write.
    fs::remove(defaults.filePath());

    // Text that JSON cannot carry is refused, and the keys already there stay.
    ASSERT_TRUE(defaults.set("kept", "yes"));
    EXPECT_FALSE(defaults.set("bad", "\xFF"));
    EXPECT_EQ(defaults.keys(), std::vector<std::string>{"kept"});
}

TEST_F(UserDefaultsTest, ASuiteThatCannotBeOpenedIsNone) {
    // A suite name becomes a file name, so separators, leading dots, blanks and control characters
    // are refused. The name with a zero byte is given its length of 8, because a plain literal
    // would end after "nul".
    const std::string names[] = {
        "",
        ".",
        "..",
        "../escape",
        "a/b",
        "/absolute",
        ".hidden",
        "with space",
        "tab\tname",
        std::string("nul\0byte", 8),
        std::string(201, 'a'),
    };
    for (const std::string &name : names) {
        EXPECT_FALSE(UserDefaults::suite(name)) << name;
    }
    // The limit is inclusive: 200 characters open, while the 201 in the list do not.
    EXPECT_TRUE(UserDefaults::suite(std::string(200, 'a')));
    // Seen from the Preferences folder, "../escape" would have led to this path.
    EXPECT_FALSE(fs::exists(m_folder.path() / "home/Library/escape.json"));

    // A regular file where the container's folder should be.
    writeFile(m_folder.path() / "blocker", "");
    // No folder can be made below a regular file, so not even a first write could create this
    // root.
    m_environment.set("WHEELWISE_APP_GROUP", (m_folder.path() / "blocker/group").string());
    EXPECT_FALSE(UserDefaults::suite(groupName));
    m_environment.set("WHEELWISE_HOME", (m_folder.path() / "blocker").string());
    EXPECT_FALSE(UserDefaults::suite("com.example.other"));
    // standard() returns a suite and not an optional, so an unusable root shows in the failed
    // write and the empty read instead.
    EXPECT_FALSE(UserDefaults::standard().set("key", 1));
    EXPECT_FALSE(UserDefaults::standard().object("key"));
}

TEST_F(UserDefaultsTest, AFolderRemovedAfterOpeningIsMadeAgainOnWrite) {
    UserDefaults defaults = openGroup();
    // Removes the suite's folders behind the back of the open object. The next read must cope with
    // a missing path, and the next write has to build the whole chain again.
    fs::remove_all(m_folder.path() / "group");
    EXPECT_FALSE(defaults.object("key"));
    ASSERT_TRUE(defaults.set("key", 1));
    EXPECT_EQ(openGroup().integer("key"), 1);
}

TEST_F(UserDefaultsTest, OpeningAndReadingCreateNothing) {
    const fs::path group = m_folder.path() / "untouched-group";
    m_environment.set("WHEELWISE_APP_GROUP", group.string());

    const auto defaults = UserDefaults::suite(groupName);
    ASSERT_TRUE(defaults); // the folder can be made on the first write
    EXPECT_FALSE(defaults->data("session"));
    EXPECT_TRUE(defaults->keys().empty());
    EXPECT_FALSE(fs::exists(group));
}

// A suite file that is no regular file, or is far too large, reads as empty at once and is
// neither set aside nor written over: nothing is known of what it holds.
TEST_F(UserDefaultsTest, AHostileSuiteFileReadsEmptyAndIsLeftAsItIs) {
    UserDefaults defaults = openGroup();
    fs::create_directories(defaults.filePath().parent_path());
    // Each layout puts one obstacle at the suite's path. The loop removes it at the end of a pass
    // so that the next one finds the path free.
    const struct {
        const char *name;
        std::function<void(const fs::path &)> make;
    } layouts[] = {
        {"a pipe", [](const fs::path &file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to /dev/zero",
         [](const fs::path &file) { fs::create_symlink("/dev/zero", file); }},
        {"larger than the cap",
         [](const fs::path &file) {
             // Starts with a valid suite and extends it to one byte over the cap, so its size
             // alone is the reason to refuse it, and the content need not be written out.
             writeFile(file, "{}");
             fs::resize_file(file, UntrustedFile::maximumStoreSize + 1);
         }},
    };
    for (const auto &layout : layouts) {
        SCOPED_TRACE(layout.name);
        m_problems.clear();
        layout.make(defaults.filePath());
        // symlink_status looks at the link itself. Following it would lead to /dev/zero and hide
        // whether the link had been replaced.
        const fs::file_status before = fs::symlink_status(defaults.filePath());

        EXPECT_EQ(defaults.string("key"), std::nullopt);
        EXPECT_TRUE(defaults.keys().empty());
        EXPECT_FALSE(defaults.set("key", "value"));
        ASSERT_EQ(m_problems.size(), 1U);
        EXPECT_EQ(m_problems[0].kind, DefaultsProblem::Kind::writeFailed);
        EXPECT_EQ(fs::symlink_status(defaults.filePath()).type(), before.type());
        // A pipe or a device has no size to ask for, so this check is limited to the regular file.
        if (before.type() == fs::file_type::regular) {
            EXPECT_EQ(fs::file_size(defaults.filePath()), UntrustedFile::maximumStoreSize + 1);
        }
        EXPECT_TRUE(setAsideFiles(defaults.filePath()).empty());
        fs::remove(defaults.filePath());
    }
}

// A suite nested far too deep does not decode: it is unreadable like any broken text, kept
// aside at the first write.
TEST_F(UserDefaultsTest, ASuiteNestedTooDeepIsSetAsideLikeAnyUnreadableOne) {
    UserDefaults defaults = openGroup();
    // The brackets balance and the text is valid JSON, so its depth alone makes it unreadable.
    writeFile(defaults.filePath(),
              "{\"k\":" + std::string(12000, '[') + std::string(12000, ']') + "}");
    EXPECT_TRUE(defaults.keys().empty());
    ASSERT_TRUE(defaults.set("fresh", 1));
    EXPECT_EQ(setAsideFiles(defaults.filePath()).size(), 1U);
    EXPECT_EQ(defaults.integer("fresh"), 1);
}

// Writers killed between their temporary file and the rename leave ".<suite>.json.tmp-XXXXXX"
// files; the first write of the suite removes them, and nothing else.
TEST_F(UserDefaultsTest, TheFirstWriteRemovesTemporaryFilesOfKilledWriters) {
    UserDefaults defaults = openGroup();
    const fs::path folder = defaults.filePath().parent_path();
    // Nothing has been written yet and opening makes no folder, so the test has to create it
    // before placing files there.
    fs::create_directories(folder);
    const std::string stem = "." + defaults.filePath().filename().string() + ".tmp-";
    for (const char *suffix : {"a1b2c3", "XyZ789"}) {
        writeFile(folder / (stem + suffix), "{\"half\":");
    }
    // Near misses that the cleanup must leave: endings of seven and of three characters where six
    // are expected, and a proper ending behind a name that starts differently.
    const std::vector<fs::path> kept = {folder / (stem + "toolong"), folder / (stem + "abc"),
                                        folder / ("other" + stem + "a1b2c3")};
    for (const fs::path &path : kept) {
        writeFile(path, "not ours");
    }

    ASSERT_TRUE(defaults.set("key", 1));
    std::vector<std::string> left;
    for (const auto &entry : fs::directory_iterator(folder)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    // The suite, its lock and the near misses are all that may remain; both sides are sorted
    // because directory order is undefined.
    std::vector<std::string> expected = {defaults.filePath().filename().string(),
                                         std::string(groupName) + ".lock"};
    for (const fs::path &path : kept) {
        expected.push_back(path.filename().string());
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

namespace {

// Tells whether a file was touched between two moments. A replacement by rename brings another
// inode, and a write into the same file moves its modification time, so either one makes the
// comparison fail.
struct FileIdentity {
    ino_t inode = 0;
    // The modification time in nanoseconds since the epoch.
    std::int64_t changed = 0;
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

FileIdentity identityOf(const fs::path &file) {
    struct stat status {};
    // A file that cannot be examined gives zeros, so two missing files compare as equal.
    if (::stat(file.c_str(), &status) != 0) {
        return {};
    }
    return {status.st_ino, status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec};
}

// Returns the entries sorted, so that two listings can be compared directly. With the error code a
// missing folder gives an empty list, whereas setAsideFiles would throw.
std::vector<fs::path> filesIn(const fs::path &folder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(folder, error)) {
        found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Makes a pattern that size and seed alone determine, so a test can build the expected bytes
// again. Values wrap at 256: with seed 1 the bytes run 1, 8, 15, and index 37 gives 260, stored as
// 4. Different seeds differ from the first byte on.
DefaultsValue::Bytes largeBytes(std::size_t size, std::uint8_t seed) {
    DefaultsValue::Bytes bytes(size);
    for (std::size_t index = 0; index < size; ++index) {
        bytes[index] = static_cast<std::uint8_t>(seed + index * 7);
    }
    return bytes;
}

} // namespace

// A large value lives in a file of its own, as it is: writing any other key leaves that file
// alone and keeps the suite small, and writing it replaces only its own file.
TEST_F(UserDefaultsTest, WritingOneKeyLeavesTheLargeValuesOfOthersUntouched) {
    UserDefaults defaults = openGroup();
    const DefaultsValue::Bytes session = largeBytes(1024 * 1024, 1);
    const DefaultsValue::Bytes snapshot = largeBytes(64 * 1024, 2);
    ASSERT_TRUE(defaults.set("session", session));
    ASSERT_TRUE(defaults.set("snapshot", snapshot));
    ASSERT_TRUE(defaults.set("small", DefaultsValue::Bytes{1, 2, 3}));
    // Two files for three values: the three bytes of "small" stay inside the suite.
    const std::vector<fs::path> beside = filesIn(defaults.valuesFolder());
    ASSERT_EQ(beside.size(), 2U);
    // So small a suite cannot hold either large value inline, as the 64 KiB of the snapshot alone
    // would take 87384 Base64 characters.
    EXPECT_LT(fs::file_size(defaults.filePath()), 200U);
    EXPECT_EQ(modeOf(defaults.valuesFolder()), 0700U);
    for (const fs::path &file : beside) {
        EXPECT_EQ(modeOf(file), 0600U);
        // The file names do not say which value they hold, so the content must equal one of the
        // two. It is the raw bytes, without Base64 or a wrapper.
        const std::string bytes = readFile(file);
        EXPECT_TRUE(bytes == std::string(session.begin(), session.end()) ||
                    bytes == std::string(snapshot.begin(), snapshot.end()));
    }
    // Taken before the next two writes, which concern other keys and so must leave inode and time
    // of both files alone.
    const FileIdentity first = identityOf(beside[0]);
    const FileIdentity second = identityOf(beside[1]);

    ASSERT_TRUE(defaults.set("preference", "{\"sound\":true}"));
    ASSERT_TRUE(defaults.remove("small"));
    EXPECT_EQ(filesIn(defaults.valuesFolder()), beside);
    EXPECT_EQ(identityOf(beside[0]), first);
    EXPECT_EQ(identityOf(beside[1]), second);

    // A new session replaces its own file in place, under the name the suite already gives
    // it, so the suite file and the snapshot's file stay as they are.
    const bool sessionFirst = readFile(beside[0]) == std::string(session.begin(), session.end());
    const FileIdentity suiteFile = identityOf(defaults.filePath());
    const DefaultsValue::Bytes newSession = largeBytes(512 * 1024, 3);
    ASSERT_TRUE(defaults.set("session", newSession));
    EXPECT_EQ(filesIn(defaults.valuesFolder()), beside);
    EXPECT_EQ(identityOf(defaults.filePath()), suiteFile);
    // Exactly one of the two identities may change, and it must be the session's.
    EXPECT_NE(identityOf(beside[sessionFirst ? 0 : 1]), sessionFirst ? first : second);
    EXPECT_EQ(identityOf(beside[sessionFirst ? 1 : 0]), sessionFirst ? second : first);
    const UserDefaults reader = openGroup();
    EXPECT_EQ(reader.data("session"), newSession);
    EXPECT_EQ(reader.data("snapshot"), snapshot);
    EXPECT_EQ(reader.keys(), (std::vector<std::string>{"preference", "session", "snapshot"}));

    // Small again: back in the suite, and the file goes. Removed: gone from both.
    ASSERT_TRUE(defaults.set("session", DefaultsValue::Bytes{9}));
    EXPECT_EQ(filesIn(defaults.valuesFolder()).size(), 1U);
    // The reader was opened before this write, so it must notice that the value has moved from its
    // own file back into the suite.
    EXPECT_EQ(reader.data("session"), DefaultsValue::Bytes{9});
    ASSERT_TRUE(defaults.remove("snapshot"));
    EXPECT_TRUE(filesIn(defaults.valuesFolder()).empty());
    EXPECT_FALSE(reader.object("snapshot"));
    EXPECT_TRUE(m_problems.empty());
}

// A suite an earlier version wrote in full, with its large values inline, is read as it is;
// the first write moves those values beside it, once, and keeps every key.
TEST_F(UserDefaultsTest, AnOldSuiteIsReadAsItIsAndMigratedByTheFirstWrite) {
    UserDefaults defaults = openGroup();
    const DefaultsValue::Bytes session = largeBytes(200 * 1024, 4);
    const std::string oldSuite =
        "{\"keep\":5,\"session\":{\"data\":\"" + DefaultsCoding::encodeBase64(session) +
        "\"},\"tiny\":{\"data\":\"" + DefaultsCoding::encodeBase64({1, 2}) + "\"}}";
    writeFile(defaults.filePath(), oldSuite);
    EXPECT_EQ(defaults.data("session"), session);
    EXPECT_EQ(readFile(defaults.filePath()), oldSuite);
    EXPECT_FALSE(fs::exists(defaults.valuesFolder()));

    ASSERT_TRUE(defaults.set("other", true));
    // Inline, the 200 KiB session would take 273068 Base64 characters, so this size shows that it
    // has left the suite.
    EXPECT_LT(fs::file_size(defaults.filePath()), 200U);
    const std::vector<fs::path> beside = filesIn(defaults.valuesFolder());
    ASSERT_EQ(beside.size(), 1U);
    EXPECT_EQ(readFile(beside[0]), std::string(session.begin(), session.end()));
    const UserDefaults reader = openGroup();
    EXPECT_EQ(reader.data("session"), session);
    // Two bytes are too few to be moved, so this value stays inline, and the folder holds one file
    // and not two.
    EXPECT_EQ(reader.data("tiny"), (DefaultsValue::Bytes{1, 2}));
    EXPECT_EQ(reader.integer("keep"), 5);
    EXPECT_EQ(reader.boolean("other"), true);

    // Migrated once: later writes leave the moved value where it is.
    const FileIdentity moved = identityOf(beside[0]);
    ASSERT_TRUE(defaults.set("other", false));
    EXPECT_EQ(filesIn(defaults.valuesFolder()), beside);
    EXPECT_EQ(identityOf(beside[0]), moved);

    // A large value still inline beside one already moved: writing the moved one over moves
    // the other too, rather than only replacing its own file.
    const DefaultsValue::Bytes legacy = largeBytes(40 * 1024, 6);
    // Puts the suite into a mixed state by hand and drops its other keys. The file named for the
    // session still exists from the migration above, so the reference is a valid one.
    writeFile(defaults.filePath(),
              "{\"legacy\":{\"data\":\"" + DefaultsCoding::encodeBase64(legacy) +
                  "\"},\"session\":{\"file\":\"" + beside[0].filename().string() + "\"}}");
    const DefaultsValue::Bytes newSession = largeBytes(100 * 1024, 7);
    ASSERT_TRUE(defaults.set("session", newSession));
    EXPECT_LT(fs::file_size(defaults.filePath()), 200U);
    // One file for the session and one for the value that was inline until this write.
    EXPECT_EQ(filesIn(defaults.valuesFolder()).size(), 2U);
    EXPECT_EQ(reader.data("legacy"), legacy);
    EXPECT_EQ(reader.data("session"), newSession);
    EXPECT_TRUE(m_problems.empty());
}

// What the suite names beside it is only ever a file of that folder with a plain name; a name
// of any other form makes the suite unreadable, like any broken text.
TEST_F(UserDefaultsTest, ASuiteNamingAnythingButAValueFileIsUnreadable) {
    UserDefaults defaults = openGroup();
    writeFile(m_folder.path() / "secret", "do not read");
    // The name accepted further down has sixteen lowercase hexadecimal digits. These break that
    // form with path characters, capitals, fifteen or seventeen digits, or no characters at all.
    for (const std::string name : {"../../../secret", "/etc/passwd", "0123456789ABCDEF",
                                   "0123456789abcde", "0123456789abcdef0", ""}) {
        SCOPED_TRACE(name);
        writeFile(defaults.filePath(), "{\"session\":{\"file\":\"" + name + "\"},\"k\":1}");
        EXPECT_FALSE(defaults.object("session"));
        // One bad name spoils the whole suite: even the well-formed number under "k" is not
        // returned.
        EXPECT_FALSE(defaults.object("k"));
        EXPECT_TRUE(defaults.keys().empty());
    }
    // A named file that is missing or no regular file reads as nothing.
    writeFile(defaults.filePath(), "{\"session\":{\"file\":\"0123456789abcdef\"},\"k\":1}");
    EXPECT_FALSE(defaults.object("session"));
    // With a name of the right form the suite stays readable, and the missing file costs only its
    // own key.
    EXPECT_EQ(defaults.integer("k"), 1);
    // Puts a folder under the accepted name, so the name is right but what it leads to is no value
    // file.
    fs::create_directories(defaults.valuesFolder() / "0123456789abcdef");
    EXPECT_FALSE(defaults.object("session"));
}

// Files a writer killed half-way left beside the suite (a value the suite never came to name,
// a temporary file) go at the first write; what the suite names and what is not ours stay.
TEST_F(UserDefaultsTest, TheFirstWriteRemovesValueFilesTheSuiteDoesNotName) {
    UserDefaults defaults = openGroup();
    // Written by another process, so the next write here is this process's first.
    ASSERT_EQ(runInChild([] {
                  auto suite = UserDefaults::suite(groupName);
                  return suite && suite->set("session", largeBytes(32 * 1024, 5));
              }),
              0);
    const std::vector<fs::path> named = filesIn(defaults.valuesFolder());
    ASSERT_EQ(named.size(), 1U);
    // Has the form of a value name, but the suite does not mention it, and that alone marks it for
    // removal.
    const fs::path orphan = defaults.valuesFolder() / "00000000000000aa";
    const fs::path temporary = defaults.valuesFolder() / ".00000000000000bb.tmp-Ab12Cd";
    // What a writer replacing the named file in place leaves when it is killed.
    const fs::path inPlace =
        defaults.valuesFolder() / ("." + named[0].filename().string() + ".tmp-Zz98Yx");
    const fs::path foreign = defaults.valuesFolder() / "notes.txt";
    for (const fs::path &file : {orphan, temporary, inPlace, foreign}) {
        writeFile(file, "left");
    }

    ASSERT_TRUE(defaults.set("small", 1));
    // "notes.txt" has neither the form of a value name nor that of a temporary file, so the
    // cleanup must pass it by.
    std::vector<fs::path> expected{foreign, named[0]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(defaults.valuesFolder()), expected);
    EXPECT_EQ(openGroup().data("session"), largeBytes(32 * 1024, 5));
}

// A large value rewritten in place while another process reads it: every read gives one whole
// value, the old or the new, never a missing or a torn one.
TEST_F(UserDefaultsTest, AReaderRacingAnInPlaceWriterSeesOneWholeValue) {
    // The values differ in length as well as in pattern, so a mixture of old and new bytes equals
    // neither of them.
    const std::vector<DefaultsValue::Bytes> values = {largeBytes(256 * 1024, 8),
                                                      largeBytes(300 * 1024, 9)};
    UserDefaults defaults = openGroup();
    ASSERT_TRUE(defaults.set("session", values[0]));
    const pid_t writer = ::fork();
    if (writer == 0) {
        auto suite = UserDefaults::suite(groupName);
        // Even turns write the first value and odd turns the second, so each write brings a real
        // change. An optional without a suite ends the loop at once and leads to exit code 1.
        for (int write = 0; write < 200 && suite; ++write) {
            if (!suite->set("session", values[static_cast<std::size_t>(write % 2)])) {
                ::_exit(1);
            }
        }
        ::_exit(suite ? 0 : 1);
    }
    ASSERT_GT(writer, 0);
    int reads = 0;
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the writer still runs, so reads continue until it exits.
    // The second condition forces at least one read if the writer has finished before the loop
    // begins.
    while (::waitpid(writer, &status, WNOHANG) == 0 || reads == 0) {
        const std::optional<DefaultsValue::Bytes> read = defaults.data("session");
        // An empty optional equals neither value, so a moment without the file would fail here
        // just as torn bytes would.
        ASSERT_TRUE(read == values[0] || read == values[1]) << "read " << reads;
        ++reads;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Two hundred replacements must leave the one named file, with no temporary file beside it.
    EXPECT_EQ(filesIn(defaults.valuesFolder()).size(), 1U);
}
