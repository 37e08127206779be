/*
 * Runs a store against a temporary folder, with recorders in place of the sync, widget, analytics
 * and log outputs. A test usually writes a store file, loads it, makes a change, lets the writes
 * settle, and then compares the file, the copy in the app group, the recorded calls and the log.
 * Writes finish in the background and report back through a virtual scheduler, so disk results may
 * be read only after settle() or a wait. The cases centre on keeping the user's data: an
 * unreadable file is moved aside or left alone before anything may be written in its place.
 */
#include "Platform/Analytics/Analytics.h"
#include "Platform/Analytics/RecordingEventLogger.h"
#include "Platform/Logging/RecordingLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "StoreTestSupport.h"
#include "Zerezozu/Domain/Store/AppUsageManager.h"
#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Domain/Store/RecordingZerezozuStorePorts.h"
#include "Zerezozu/Domain/Store/Syncable.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"
#include "ZerezozuCore/LexoRankError.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "ZerezozuCore/SessionIndex.h"
#include "ZerezozuCore/SharedAppGroup.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Support/TemporaryStorage.h"

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace StoreTest;
using Platform::Analytics::AnalyticsEvent;
using Platform::Analytics::ParameterValue;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;
using Action = ZerezozuStoreAction;
using Source = ZerezozuStoreActionSource;
namespace fs = std::filesystem;

namespace {

// Members are destroyed in reverse order of declaration, so the store goes first and the temporary
// storage last. A new member the store depends on belongs above it.
class ZerezozuStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Logging::SharedLog::shared().addLogger(log); }

    void TearDown() override {
        // Destroying the store waits for its last write, which may still log. The logger therefore
        // has to stay attached until this is done.
        store.reset();
        // The shared log outlives the fixture, so without this the logger would stay attached
        // while later tests run.
        Platform::Logging::SharedLog::shared().removeLogger(log);
    }

    fs::path root() const { return storage.root(); }
    fs::path documents() const { return root() / "home" / "Documents"; }
    // Built from fileName at each call, so a test that changes the name must do so before it
    // writes the file or makes the store.
    fs::path storeFile() const { return documents() / fileName; }

    // Gives a store that has not loaded: it starts empty whatever is on disk. The recorders are
    // shared by the stores of a test, so calls add up until they are cleared.
    ZerezozuStore &makeStore() {
        ZerezozuStore::Environment environment;
        environment.widgetReloader = ports;
        environment.scheduler = &scheduler;
        // Assignment builds the new store before it destroys the old one. A test that plays a
        // second launch resets the store first, so that two never work on the same file.
        store = std::make_unique<ZerezozuStore>(
            fileName, ZerezozuStoreReducer([] { return date(5000); }),
            std::make_unique<DefaultZerezozuStoreEffectExecutor>(
                RecordingZerezozuStorePorts::dependencies(ports)),
            std::move(environment));
        return *store;
    }

    // Every write on disk, and what it reports back on the main thread.
    void settle() {
        // The order matters: a finished write posts its report to the scheduler, so running the
        // scheduler first would leave that report waiting.
        store->waitForPendingWrites();
        scheduler.runUntilIdle();
    }

    // Empty both when there is no app group and when the group holds no session. The bytes become
    // a string unchanged, so comparing it with the file is a byte-for-byte check.
    std::optional<std::string> sessionCopy() const {
        const std::optional<Platform::UserDefaults> defaults =
            ZerezozuCore::SharedAppGroup::userDefaults();
        if (!defaults) {
            return std::nullopt;
        }
        const std::optional<ZerezozuCore::Bytes> data =
            defaults->data(ZerezozuCore::SharedAppGroup::Key::userData);
        if (!data) {
            return std::nullopt;
        }
        return std::string(data->begin(), data->end());
    }

    // The files a set-aside left in the Documents folder.
    std::vector<fs::path> setAsideFiles() const {
        std::vector<fs::path> found;
        // The folder is missing until something is written, and iterating over a missing folder
        // would throw.
        if (!fs::exists(documents())) {
            return found;
        }
        for (const fs::directory_entry &entry : fs::directory_iterator(documents())) {
            // Only the fixed part of the name is matched; the rest varies from one set-aside to
            // the next.
            if (entry.path().filename().string().starts_with(fileName + ".unreadable-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    std::vector<std::string> logLines() {
        // The flush comes before the read, so that a line still on its way to the logger is not
        // missed.
        Platform::Logging::SharedLog::shared().flush();
        return log->lines();
    }

    // Matches the start of a line, which lets a test leave out a changing tail such as the text of
    // an error. It looks at the whole test so far, so a false result means no such line since the
    // start.
    bool logged(const std::string &prefix) {
        const std::vector<std::string> lines = logLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&prefix](const std::string &line) { return line.starts_with(prefix); });
    }

    // Needs the whole description to match, unlike the prefix search in the log.
    std::size_t count(const std::string &call) const {
        const std::vector<std::string> calls = ports->descriptions();
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }

    TemporaryStorage storage;
    // Not constant, because one test needs a name too long to be extended.
    std::string fileName = std::string(ZerezozuStore::defaultStoreFileName);
    // Work posted here waits until a test runs it, which lets a test look at the state before and
    // after the reports.
    ZerezozuCore::VirtualScheduler scheduler;
    std::shared_ptr<RecordingZerezozuStorePorts> ports =
        std::make_shared<RecordingZerezozuStorePorts>();
    std::shared_ptr<Platform::Analytics::RecordingEventLogger> events =
        std::make_shared<Platform::Analytics::RecordingEventLogger>();
    // Has to stand below the event logger it takes, since members are initialised in the order
    // they are declared.
    const ZerezozuCore::ServiceSlot<Platform::Analytics::EventLogger>::Installation installedEvents{
        events};
    std::shared_ptr<Platform::Logging::RecordingLogger> log =
        std::make_shared<Platform::Logging::RecordingLogger>();
    std::unique_ptr<ZerezozuStore> store;
};

} // namespace

TEST_F(ZerezozuStoreTest, WithoutAFileTheStoreStaysEmptyAndWritesNothingUntilAChange) {
    makeStore().load();
    settle();

    // A file a new installation cannot have yet is no error.
    EXPECT_TRUE(logged("[info] [ZerezozuStore] No local user data yet"));
    EXPECT_FALSE(logged("[error]"));
    EXPECT_TRUE(store->loadOutcome().storeFileMissing);
    EXPECT_TRUE(store->userData().zerezozuList().empty());
    // Loading nothing is no change, so neither observers of the ports nor the disk hear of it. An
    // empty file written here would look like real, empty data at the next start.
    EXPECT_TRUE(ports->descriptions().empty());
    EXPECT_FALSE(fs::exists(storeFile()));
    EXPECT_TRUE(events->events().empty());

    // The file is missing rather than unreadable, so the first save has nothing to set aside and
    // simply creates it.
    store->save(decision("A"));
    settle();
    EXPECT_EQ(readFile(storeFile()), json(store->userData())) << "the first change makes the file";
    EXPECT_TRUE(setAsideFiles().empty());
}

TEST_F(ZerezozuStoreTest, AnOlderFileLoadsIsPublishedAndIsRewrittenInTheCurrentForm) {
    writeFile(storeFile(), fixture("older-version.json"));
    makeStore().load();

    // Looked at before settle(), so only the immediate push is there. The widget reload comes
    // after the write and is counted further down.
    EXPECT_EQ(ports->descriptions(), std::vector<std::string>{"watch"}) << "pushed, no sync";
    const UserData &data = store->userData();
    ASSERT_EQ(data.zerezozuList().size(), 2U);
    EXPECT_EQ(data.zerezozuList()[0].allowRepeats(), false) << "read under its older key";
    EXPECT_EQ(data.zerezozuList()[0].createdAt(), date(700000000));
    EXPECT_EQ(data.selectedTagID(), std::nullopt) << "the tag filter is not kept";
    EXPECT_TRUE(logged("[info] [ZerezozuStore] Loading local user data from file://" +
                       storeFile().string()));
    EXPECT_TRUE(logged("[info] [ZerezozuStore] User data loaded successfully wheels: 2 tags: 1"));

    settle();
    const std::string written = readFile(storeFile());
    std::string expected = fixture("older-version.rewritten.json");
    // The fixture may end in newlines, while the store writes none, so they are cut off before the
    // exact comparison.
    while (!expected.empty() && expected.back() == '\n') {
        expected.pop_back();
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(sessionCopy(), written) << "the same bytes in the app group";
    // One write, one reload: the file and the app group copy belong to the same save.
    EXPECT_EQ(count("reloadAllTimelines"), 1U);
    EXPECT_TRUE(logged("[info] [ZerezozuStore] 💾 User data saved"));
    EXPECT_TRUE(setAsideFiles().empty()) << "a file that read in full is simply rewritten";
}

// The app group's session comes with its index, which the extension reads one decision by; a
// session an earlier version mirrored gets one at the next launch, once.
TEST_F(ZerezozuStoreTest, TheMirroredSessionIsIndexedAndAnOlderMirrorOnce) {
    // File and group get the same text, but the group gets no index. The load then has only the
    // index to add, and the session must come out unchanged.
    const std::string text = json(userData({decision("A"), decision("B")}));
    writeFile(storeFile(), text);
    std::optional<Platform::UserDefaults> group = ZerezozuCore::SharedAppGroup::userDefaults();
    ASSERT_TRUE(group);
    ASSERT_TRUE(group->set(ZerezozuCore::SharedAppGroup::Key::userData,
                           ZerezozuCore::Bytes(text.begin(), text.end())));
    makeStore().load();
    settle();
    ASSERT_EQ(sessionCopy(), text);
    EXPECT_TRUE(ZerezozuCore::SessionIndexer::hasIndexOf(*group, text));

    // Found as it should be: the next launch writes nothing.
    struct stat before {};
    ASSERT_EQ(::stat(group->filePath().c_str(), &before), 0);
    store.reset();
    makeStore().load();
    settle();
    struct stat after {};
    ASSERT_EQ(::stat(group->filePath().c_str(), &after), 0);
    // A file replaced by a rename gets another inode, and one written in place another
    // modification time. Looking at both covers either way of writing.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    store->save(decision("C"));
    settle();
    // The text must have changed, or the index left from the launch would satisfy the next check
    // without being rebuilt.
    ASSERT_NE(sessionCopy(), text);
    EXPECT_TRUE(ZerezozuCore::SessionIndexer::hasIndexOf(*group, *sessionCopy()));
}

TEST_F(ZerezozuStoreTest, AFileThatDoesNotDecodeSurvivesTheLoadAndTheNextChange) {
    const std::string original = fixture("not-json.json");
    writeFile(storeFile(), original);
    // Fixes the device type the event reports, so that device_type is 1 on whatever machine runs
    // the test. The override is global to the process.
    Platform::PlatformInfo::setDeviceIdiom(Platform::DeviceIdiom::pad);

    makeStore().load();
    EXPECT_TRUE(logged("[error] 💣 [ZerezozuStore] Failed to decode user data error: "));
    EXPECT_TRUE(events->events().empty()) << "sent after the load returned";
    // Sends the event. The override is lifted only after that, so the event cannot pick up the
    // real device type.
    scheduler.runUntilIdle();
    Platform::PlatformInfo::setDeviceIdiom(std::nullopt);

    const std::vector<AnalyticsEvent> sent = events->events("userdata_decode_failed");
    ASSERT_EQ(sent.size(), 1U);
    const AppUsageManager &usage = AppUsageManager::shared();
    EXPECT_EQ(sent[0].parameters,
              (Platform::Analytics::Parameters{
                  {"last_build", ParameterValue(usage.lastAppBuild.get())},
                  {"current_build", ParameterValue(usage.currentAppBuild.get())},
                  {"os_version", ParameterValue(Platform::PlatformInfo::systemVersionText())},
                  {"app_version", ParameterValue(UIHelper::appVersion().toStdString())},
                  {"device_type", ParameterValue(std::int64_t{1})},
              }));
    EXPECT_TRUE(store->userData().zerezozuList().empty());
    // An empty store after a failed load must not go out as the user's data: published, it would
    // replace good copies elsewhere.
    EXPECT_TRUE(ports->descriptions().empty()) << "nothing published, nothing written";
    EXPECT_EQ(readFile(storeFile()), original) << "the load does not touch the file";
    ASSERT_TRUE(store->unreadableFile());
    EXPECT_EQ(store->unreadableFile()->path, storeFile());
    // Copied before the save, because it is compared with the name that the save really uses.
    const std::optional<fs::path> planned = store->unreadableFile()->setAsideAs;
    ASSERT_TRUE(planned);

    // This is the first write after the failed load, and the one that has to move the old file
    // away before it puts its own in place.
    store->save(decision("A"));
    settle();
    const std::vector<fs::path> keptAside = setAsideFiles();
    ASSERT_EQ(keptAside.size(), 1U);
    EXPECT_EQ(keptAside[0], *planned) << "where the user was told it goes";
    EXPECT_EQ(readFile(keptAside[0]), original);
    EXPECT_EQ(readFile(storeFile()), json(store->userData()));
    EXPECT_EQ(sessionCopy(), readFile(storeFile()));
    EXPECT_TRUE(logged("[warn] [ZerezozuStore] Set aside the store file that could not be read "
                       "(it did not decode) as " +
                       keptAside[0].filename().string()));

    // Set aside once: the next change simply replaces the new file.
    store->save(decision("B"));
    settle();
    // The file in place is now the store's own, so replacing it loses nothing and no second copy
    // is made.
    EXPECT_EQ(setAsideFiles().size(), 1U);
    EXPECT_EQ(readFile(storeFile()), json(store->userData()));
}

TEST_F(ZerezozuStoreTest, AFileThatDecodesWithALostFieldIsSetAsideBeforeTheLoadRewritesIt) {
    // This file parses as JSON but one field has the wrong type. The load goes on with the rest
    // and rewrites the file by itself, so the original must be moved without any save from the
    // user.
    const std::string original = fixture("tags-not-a-list.json");
    writeFile(storeFile(), original);

    makeStore().load();
    ASSERT_EQ(store->userData().zerezozuList().size(), 1U) << "what did read is used";
    EXPECT_TRUE(logged("[warn] [ZerezozuStore] User data decoded without these fields, which did "
                       "not read: tags"));
    settle();

    const std::vector<fs::path> keptAside = setAsideFiles();
    ASSERT_EQ(keptAside.size(), 1U);
    EXPECT_EQ(readFile(keptAside[0]), original);
    EXPECT_EQ(readFile(storeFile()), json(store->userData()));
    EXPECT_TRUE(events->events().empty()) << "a partial read is no decode failure";
}

TEST_F(ZerezozuStoreTest, AStoreFileThatCannotBeReadIsSetAsideBeforeTheFirstWrite) {
    fs::create_directories(storeFile()); // exists, but reads fail
    // A folder where the file should be makes reading fail. The file inside shows later that the
    // folder was moved whole and not deleted.
    writeFile(storeFile() / "inside", "kept");

    makeStore().load();
    EXPECT_TRUE(logged("[error] 💣 [ZerezozuStore] Failed to load user data error: "));
    store->save(decision("A"));
    settle();

    const std::vector<fs::path> keptAside = setAsideFiles();
    ASSERT_EQ(keptAside.size(), 1U);
    EXPECT_EQ(readFile(keptAside[0] / "inside"), "kept");
    EXPECT_EQ(readFile(storeFile()), json(store->userData()));
}

TEST_F(ZerezozuStoreTest, WhenTheFileCannotBeSetAsideNothingIsWritten) {
    // Too long a name to take the set-aside suffix: the rename fails.
    fileName = std::string(240, 'w') + ".plist";
    const std::string original = fixture("not-json.json");
    writeFile(storeFile(), original);

    makeStore().load();
    store->save(decision("A"));
    settle();

    EXPECT_EQ(readFile(storeFile()), original);
    // Refusing covers the app group and the widgets too: neither may show a session that is not in
    // the file.
    EXPECT_EQ(sessionCopy(), std::nullopt);
    EXPECT_EQ(count("reloadAllTimelines"), 0U);
    EXPECT_TRUE(logged("[error] 💣 [ZerezozuStore] userdata_save_failed error: The store file that "
                       "could not be read was not set aside, so nothing was written"));
    // Only the write is refused. The change stays in memory, so the user goes on working with it
    // in this run.
    EXPECT_EQ(store->userData().zerezozuList().size(), 1U) << "the change itself stands";

    // Every later write tries again, and refuses again.
    store->save(decision("B"));
    settle();
    // The first refusal must not mark the file as dealt with, or this second save would overwrite
    // it.
    EXPECT_EQ(readFile(storeFile()), original);
}

// Store files that others made or that were damaged: each start ends at once with the store
// empty and the file untouched; the first save sets it aside, as the user was told.
TEST_F(ZerezozuStoreTest, AHostileStoreFileNeverCrashesOrHangsTheLoadAndIsKept) {
    // A check inside a maker that fails leaves only that maker, so the text of the trace is what
    // tells which layout was being built.
    struct Layout {
        const char *name;
        std::function<void(const fs::path &)> make;
    };
    // Each entry aims at another way to fail: nesting that would exhaust the stack of a recursive
    // parser, a number above the largest double of about 1.8e308, a pipe whose opening can wait
    // for a writer, and a file that has no end.
    const Layout layouts[] = {
        {"100 000 nested arrays",
         [](const fs::path &file) { writeFile(file, std::string(100000, '[')); }},
        {"nested objects in a decision",
         [](const fs::path &file) {
             // Each round opens an object and an array, so 50 000 rounds give 100 000 levels on
             // top of the three already open. None of them is closed, so the text is cut short as
             // well.
             std::string text = R"({"zerezozuList":[{"options":)";
             for (int level = 0; level < 50000; ++level) {
                 text += R"({"a":[)";
             }
             writeFile(file, text);
         }},
        {"a number beyond double", [](const fs::path &file) { writeFile(file, "1e400"); }},
        {"a pipe",
         [](const fs::path &file) {
             // mkfifo makes no parent folders, and the folder was removed at the start of the
             // round.
             fs::create_directories(file.parent_path());
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         }},
        {"a link to /dev/zero",
         [](const fs::path &file) {
             fs::create_directories(file.parent_path());
             fs::create_symlink("/dev/zero", file);
         }},
    };
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.name);
        // Clears what the layout before left, so that exactly one set-aside file is expected in
        // each round.
        fs::remove_all(documents());
        layout.make(storeFile());
        // Taken without following a link and before the load, so it can be compared after the
        // move. A pipe or an endless file cannot be compared by reading it.
        const fs::file_type type = fs::symlink_status(storeFile()).type();

        makeStore().load();
        EXPECT_TRUE(store->userData().zerezozuList().empty());
        EXPECT_TRUE(setAsideFiles().empty());
        ASSERT_TRUE(store->unreadableFile());
        // The place for the old file is fixed at the load, though nothing is moved until the first
        // save.
        ASSERT_TRUE(store->unreadableFile()->setAsideAs);

        store->save(decision("A"));
        settle();
        const std::vector<fs::path> keptAside = setAsideFiles();
        ASSERT_EQ(keptAside.size(), 1U);
        EXPECT_EQ(keptAside[0], *store->unreadableFile()->setAsideAs);
        // The entry itself was renamed: a link is still a link and a pipe still a pipe, not a copy
        // of what they lead to.
        EXPECT_EQ(fs::symlink_status(keptAside[0]).type(), type);
        EXPECT_EQ(readFile(storeFile()), json(store->userData()));
        // Waits for the store's writes before the next round deletes the folder under it.
        store.reset();
    }
}

// A store file larger than any real one is not read, and is kept exactly where and as it is:
// no set-aside, no write over it, and the user is pointed at it.
TEST_F(ZerezozuStoreTest, AStoreFileTooLargeToReadIsLeftAsItIsAndNeverWritten) {
    writeFile(storeFile(), "{}");
    // One byte past the limit is enough to be refused. Setting the length spares the test from
    // writing that many bytes itself.
    fs::resize_file(storeFile(), ZerezozuStoreFile::maximumSize + 1);

    makeStore().load();
    EXPECT_TRUE(logged("[error] 💣 [ZerezozuStore] Failed to load user data error: "));
    ASSERT_TRUE(store->unreadableFile());
    EXPECT_EQ(store->unreadableFile()->path, storeFile());
    // Without a new place the user is pointed at the original path, which stays valid because
    // nothing is moved.
    EXPECT_EQ(store->unreadableFile()->setAsideAs, std::nullopt) << "it stays where it is";
    store->save(decision("A"));
    settle();

    // The size is enough to show that the file is still there: a save would have put a far smaller
    // one in its place.
    EXPECT_EQ(fs::file_size(storeFile()), ZerezozuStoreFile::maximumSize + 1);
    EXPECT_TRUE(setAsideFiles().empty());
    EXPECT_EQ(sessionCopy(), std::nullopt);
    EXPECT_TRUE(logged("[error] 💣 [ZerezozuStore] userdata_save_failed error: The store file is "
                       "left as it is (it is larger than 512 MiB), so nothing was written"));
}

// A store file that is a symbolic link stays one: writes replace the file it points at.
TEST_F(ZerezozuStoreTest, AStoreFileThatIsALinkIsWrittenThroughTheLink) {
    const fs::path elsewhere = root() / "synced" / "session.json";
    fs::create_directories(elsewhere.parent_path());
    fs::create_directories(documents());
    writeFile(elsewhere, json(userData({decision("A")})));
    // The link is relative, here ../../synced/session.json, so it is resolved from the folder it
    // lies in and not from the working directory. That folder has to exist before the link can be
    // made.
    fs::create_symlink(fs::relative(elsewhere, documents()), storeFile());

    makeStore().load();
    ASSERT_EQ(store->userData().zerezozuList().size(), 1U);
    store->save(decision("B"));
    settle();

    EXPECT_TRUE(fs::is_symlink(storeFile()));
    // The text of the link is compared too, since a link made anew with an absolute path would
    // still lead to the right file.
    EXPECT_EQ(fs::read_symlink(storeFile()), fs::relative(elsewhere, documents()));
    EXPECT_EQ(readFile(elsewhere), json(store->userData()));
    struct stat status {};
    ASSERT_EQ(::stat(elsewhere.c_str(), &status), 0);
    // The target is readable and writable by its owner alone after the write, whatever permissions
    // it had when the test made it.
    EXPECT_EQ(status.st_mode & 0777, 0600U);
    EXPECT_FALSE(store->unreadableFile());
}

// Saves killed before their rename leave ".WheelwiseSession.plist.tmp-XXXXXX"; the load removes
// those no writer holds and that are no longer fresh, and nothing else.
TEST_F(ZerezozuStoreTest, TheLoadRemovesStaleTemporaryFilesOfKilledSaves) {
    // The leading dot and the full file name are part of the pattern, so temporary files of other
    // files in the folder do not match.
    const std::string stem = "." + fileName + ".tmp-";
    const auto make = [&](const std::string &name, bool old) {
        writeFile(documents() / name, "{\"zerezozuList\":[");
        if (old) {
            // Leaves the access time as it is and moves the modification time back by 3600
            // seconds. Age is judged by that time, so an hour is old enough to count as stale.
            const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, (documents() / name).c_str(), times, 0), 0);
        }
    };
    make(stem + "a1b2c3", true);
    make(stem + "Zz9Yy8", true);
    make(stem + "fresh1", false); // a save may be about to rename it
    make(stem + "locked", true);  // a save is writing it
    // Contains the pattern but does not begin with it. A search for the pattern anywhere in the
    // name would delete this file by mistake.
    make("other" + stem + "a1b2c3", true);
    const int writer = ::open((documents() / (stem + "locked")).c_str(), O_RDONLY);
    ASSERT_GE(writer, 0);
    // A lock of this kind belongs to the open file, not to the process, so the store meets it even
    // though the test holds it in the same process. It must last until the load is over.
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    makeStore().load();
    ::close(writer);
    std::vector<std::string> left;
    for (const auto &entry : fs::directory_iterator(documents())) {
        left.push_back(entry.path().filename().string());
    }
    // Folder iteration has no fixed order. After sorting, names with a leading dot come before
    // "other", and "fresh1" before "locked".
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{stem + "fresh1", stem + "locked",
                                              "other" + stem + "a1b2c3"}));
    EXPECT_TRUE(logged("[info] [ZerezozuStore] Removed 2 temporary files that earlier writes "
                       "left behind"));
}

// A parse error is logged with where and why, never with the bytes of the file: decision names
// are the user's own words.
TEST_F(ZerezozuStoreTest, AParseErrorIsLoggedWithoutTheFileContents) {
    // The byte \xff cannot occur in UTF-8, so parsing stops there. It is the 35th byte: 26 up to
    // and including the quote that opens the name, 7 for the word, 1 for the space, then the bad
    // byte.
    writeFile(storeFile(), "{\"zerezozuList\":[{\"name\":\"Noodles \xff\xfe tonight\"");
    makeStore().load();
    const std::vector<std::string> lines = logLines();
    const auto failure = std::find_if(lines.begin(), lines.end(), [](const std::string &line) {
        return line.starts_with("[error] 💣 [ZerezozuStore] Failed to decode user data");
    });
    // The iterator is dereferenced next, so a missing line has to end the test here.
    ASSERT_NE(failure, lines.end());
    EXPECT_NE(failure->find("parse error at line 1, column 35"), std::string::npos) << *failure;
    // The whole log is searched, not only the failure line, because the text could leak through
    // another message about the same load.
    for (const std::string &line : lines) {
        EXPECT_EQ(line.find("Noodles"), std::string::npos) << line;
        EXPECT_EQ(line.find('\xff'), std::string::npos) << line;
    }
}

TEST_F(ZerezozuStoreTest, OverlappingWritesEndWithTheNewestUserData) {
    makeStore();
    // Each round makes two changes, a new decision and a new last use for D0, which exists from
    // the first round on. That is 80 changes with no wait between them, so writes pile up.
    for (int i = 0; i < 40; ++i) {
        store->save(decision("D" + std::to_string(i)));
        store->dispatch(Action::markZerezozuUsed("D0", date(6000 + i)));
    }
    settle();

    // The order in which writes finish must not matter: what ends up on disk is the state after
    // the last change.
    EXPECT_EQ(readFile(storeFile()), json(store->userData()));
    EXPECT_EQ(sessionCopy(), json(store->userData()));
    EXPECT_EQ(count("watch"), 80U) << "each change went out";
    EXPECT_GE(count("reloadAllTimelines"), 1U);
    // A waiting write may be replaced by a newer one, so the number of reloads depends on timing
    // and only its bounds can be checked.
    EXPECT_LE(count("reloadAllTimelines"), 80U) << "writes a newer one replaced never ran";
}

TEST_F(ZerezozuStoreTest, DestroyingTheStoreWaitsForItsLastWrite) {
    makeStore().save(decision("A"));
    // The text is taken while the store still exists; after the reset there is nothing left to
    // ask.
    const std::string expected = json(store->userData());
    store.reset(); // as the program does when it quits
    EXPECT_EQ(readFile(storeFile()), expected);
}

TEST_F(ZerezozuStoreTest, WaitingForPendingWritesReturnsWithTheFileOnDisk) {
    makeStore().save(decision("A"));
    // The scheduler is not run here, so the file must be complete without the report that goes
    // back to the main thread.
    store->waitForPendingWrites(); // no main-loop turn needed
    EXPECT_EQ(readFile(storeFile()), json(store->userData()));
}

TEST_F(ZerezozuStoreTest, SaveOperationsLogWhatTheyDid) {
    makeStore();
    // The second argument says whether the save came from sync. The id has eight letters and the
    // expected line names the first six, so the prefix matches whatever follows them.
    store->save(decision("ABCDEFGH"), false);
    EXPECT_TRUE(logged("[info] [ZerezozuStore] Syncing decision [Zerezozu id: ABCDEF"));

    store->save(decision("SYNCED"), true);
    EXPECT_FALSE(logged("[info] [ZerezozuStore] Syncing decision [Zerezozu id: SYNCED"))
        << "a save from sync is not sent back";
    // Both saves were stored; the flag changes only what is sent on.
    EXPECT_EQ(store->userData().zerezozuList().size(), 2U);

    store->saveTag(tag("T"), false);
    // The same tag again: the first save adds it, the second replaces it, and both leave the same
    // line.
    store->saveTag(tag("T"), false);
    const std::vector<std::string> lines = logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[info] [ZerezozuStore] Saved tag: T"), 2);
}

TEST_F(ZerezozuStoreTest, ARankFailureIsLoggedAndChangesNothing) {
    writeFile(storeFile(), json(userData({decision("A", "not a rank")}, {tag("T", "bad")})));
    makeStore().load();
    settle();
    // The load publishes as well. Its calls are cleared after settling, so that whatever is
    // recorded later comes from the failed actions.
    ports->clear();
    const std::string before = json(store->userData());

    // These two catch the rank error and log it, while dispatch() lets it through to the caller,
    // as the throw further down shows.
    store->save(decision("NEW"));
    store->saveTag(tag("NEWTAG"), false);
    EXPECT_TRUE(logged("[error] 💣 [ZerezozuStore] Failed to save decision error: "));
    EXPECT_TRUE(logged("[error] 💣 [ZerezozuStore] Failed to save tag error: "));
    EXPECT_FALSE(logged("[info] [ZerezozuStore] Saved tag: NEWTAG"));
    EXPECT_THROW(store->dispatch(Action::reorderZerezozu("A", std::nullopt)),
                 ZerezozuCore::LexoRankError);

    // A write started by mistake would show up only after this, so the check for silence has to
    // wait for it.
    settle();
    EXPECT_TRUE(ports->descriptions().empty());
    EXPECT_EQ(json(store->userData()), before);
}

TEST_F(ZerezozuStoreTest, StartUpRankingRanksAnUnrankedStoreAndQueuesEverything) {
    // A has no rank and B has one. The load takes them as they are, which leaves the gap for the
    // ranking to find.
    writeFile(storeFile(), json(userData({decision("A"), decision("B", "0|hzzzzz:")})));
    makeStore().load();
    ports->clear();

    store->initializeRanksIfNeeded();
    // B is queued along with A, because one gap ranks the whole list anew.
    EXPECT_EQ(ports->descriptions(), (std::vector<std::string>{"watch", "queueSaved [A, B]"}));
    EXPECT_TRUE(store->userData().zerezozuList()[0].rank().has_value());

    ports->clear();
    // A second call finds no gap and must do nothing; otherwise each start would queue the whole
    // store for sync again.
    store->initializeRanksIfNeeded();
    EXPECT_TRUE(ports->descriptions().empty()) << "everything is ranked now";
}

TEST_F(ZerezozuStoreTest, ADispatchWithNothingToDoPublishesAndWritesNothing) {
    makeStore().save(decision("A"));
    settle();
    ports->clear();

    // Both ids are unknown, so the reducer hands back the same state. The store has to notice that
    // and skip the publishing and the write.
    store->dispatch(Action::removeZerezozu("nobody"));
    store->makeKeyTag("nobody");
    settle();
    EXPECT_TRUE(ports->descriptions().empty());
}

// Forgetting the system fields rebuilds and publishes the store only when some decision or tag
// holds them; a store that never synced stays as it is.
TEST_F(ZerezozuStoreTest, ClearingRecordDataChangesOnlyAStoreThatHoldsSome) {
    struct Case {
        std::string name;
        bool decisionHasRecordData;
        bool tagHasRecordData;
    };
    // Decisions and tags are tried one at a time, so a check that looked at only one of the lists
    // would fail a round.
    for (const Case &c : std::vector<Case>{
             {"none", false, false}, {"on a decision", true, false}, {"on a tag", false, true}}) {
        SCOPED_TRACE(c.name);
        Zerezozu synced = decision("A");
        ZerezozuCore::Tag syncedTag = tag("T");
        if (c.decisionHasRecordData) {
            synced.setRecordData(ZerezozuCore::Bytes{1, 2});
        }
        if (c.tagHasRecordData) {
            syncedTag.setRecordData(ZerezozuCore::Bytes{3});
        }
        // No load is called, so each round starts with an empty store even though the file of the
        // round before is still there. Saving as sync keeps the bytes as they are given.
        makeStore().save(synced, true);
        store->saveTag(syncedTag, true);
        settle();
        ports->clear();
        // Holding this pointer keeps the old state alive, so a new state cannot come to lie at the
        // same address and pass for the old one.
        const SharedUserData before = store->sharedUserData();
        // Makes sure that the saves kept the bytes or their absence; without that the round would
        // not test what its name says.
        ASSERT_EQ(before->zerezozuList().front().recordData().has_value(), c.decisionHasRecordData);
        ASSERT_EQ(before->tags().front().recordData().has_value(), c.tagHasRecordData);

        store->clearAllRecordData();
        settle();
        const bool held = c.decisionHasRecordData || c.tagHasRecordData;
        // Compares the pointers: a rebuilt state is another object even if its contents are equal.
        EXPECT_EQ(store->sharedUserData() != before, held);
        EXPECT_EQ(!ports->descriptions().empty(), held);
        EXPECT_EQ(store->userData().zerezozuList().front().recordData(), std::nullopt);
        EXPECT_EQ(store->userData().tags().front().recordData(), std::nullopt);
        store.reset();
    }
}

TEST_F(ZerezozuStoreTest, ObserversHearOfEachChangeBeforeAndAfterIt) {
    makeStore();
    std::vector<std::string> heard;
    // Declared after the list, so it is destroyed before it. That ends the connections while the
    // list their lambdas refer to still exists; the store itself lives on until the fixture is
    // torn down.
    QObject context;
    QObject::connect(store.get(), &ZerezozuStore::userDataAboutToChange, &context, [&] {
        // The store still holds the old state while this signal runs, so the first save reports 0
        // here and 1 afterwards.
        heard.push_back("before " + std::to_string(store->userData().zerezozuList().size()));
    });
    // The observer is called once at registration with the current state, which is where the
    // leading "now 0" comes from.
    store->observeUserData(&context, [&](const UserData &data) {
        heard.push_back("now " + std::to_string(data.zerezozuList().size()));
    });

    store->save(decision("A"));
    store->save(decision("B"));
    EXPECT_EQ(heard, (std::vector<std::string>{"now 0", "before 0", "now 1", "before 1", "now 2"}));
}

// A file already in the current form is not written back by the load: neither replaced nor
// logged as saved. Its copy reaches the app group when the group does not hold the same bytes,
// and is left alone when it does.
TEST_F(ZerezozuStoreTest, AFileInTheCurrentFormIsNotWrittenBackByTheLoad) {
    UserData data;
    data.setZerezozuList({decision("A"), decision("B")});
    data.setSelectedZerezozuID(data.zerezozuList().front().id());
    const std::string current = json(data);
    // The text comes from the same encoder the store's files are compared with, so the load finds
    // nothing to bring up to date.
    writeFile(storeFile(), current);
    struct stat before {};
    ASSERT_EQ(::stat(storeFile().c_str(), &before), 0);

    makeStore().load();
    settle();
    struct stat after {};
    ASSERT_EQ(::stat(storeFile().c_str(), &after), 0);
    // Inode and modification time are needed here, because a file rewritten with equal bytes could
    // not be told apart by its contents.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(readFile(storeFile()), current);
    EXPECT_FALSE(logged("[info] [ZerezozuStore] 💾 User data saved"));
    // Filling the group is a step of its own: it happens although the store file needed no write.
    EXPECT_EQ(sessionCopy(), current) << "the app group had no copy yet";
    EXPECT_EQ(store->userData(), data);

    // A second launch finds the same bytes in the group as well: nothing is written at all.
    const std::optional<Platform::UserDefaults> group =
        ZerezozuCore::SharedAppGroup::userDefaults();
    ASSERT_TRUE(group);
    const fs::path suiteFile = group->filePath();
    struct stat suiteBefore {};
    // Taken after the first launch has filled the group, so a change from here on can only come
    // from the second one.
    ASSERT_EQ(::stat(suiteFile.c_str(), &suiteBefore), 0);
    store.reset();
    makeStore().load();
    settle();
    struct stat suiteAfter {};
    ASSERT_EQ(::stat(suiteFile.c_str(), &suiteAfter), 0);
    EXPECT_EQ(suiteAfter.st_ino, suiteBefore.st_ino);
    EXPECT_EQ(suiteAfter.st_mtim.tv_nsec, suiteBefore.st_mtim.tv_nsec);

    // The first change writes as ever.
    store->save(decision("C"));
    settle();
    EXPECT_EQ(readFile(storeFile()), json(store->userData()));
    // The same search came out false after the first load, so a load that writes nothing also logs
    // no save.
    EXPECT_TRUE(logged("[info] [ZerezozuStore] 💾 User data saved"));
}

// The store finds decisions by id through an index it carries from one state to the next when
// a change keeps every decision at its place; after any change, each id still leads to its own
// decision as it is now, and a removed one to nothing.
TEST_F(ZerezozuStoreTest, EveryIdLeadsToItsDecisionAsItIsAfterEachKindOfChange) {
    ZerezozuStore &made = makeStore();
    made.dispatch(
        Action::replaceUserData(
            userData({decision("A", "0|a:"), decision("B", "0|b:"), decision("C", "0|c:")}), {}),
        Source::sync);
    // The rank is made from the id, for example "0|B:" for B, so a decision that is new to the
    // store brings its own and none has to be computed. The changed name is what tells an old
    // state from a new one.
    const auto renamed = [](std::string id, std::string name) {
        Zerezozu zerezozu = decision(id, "0|" + id + ":");
        zerezozu.setName(std::move(name));
        return zerezozu;
    };
    struct Step {
        const char *what;
        std::function<void()> change;
    };
    // The steps build on each other. The list goes from A, B, C to A, B, C, D, then gains E, then
    // has A renamed, then loses A and finally D.
    const std::vector<Step> steps{
        {"a batch that changes one and adds one",
         [&] {
             made.dispatch(
                 Action::applySyncChanges({renamed("B", "B2"), renamed("D", "D1")}, {}, {}),
                 Source::sync);
         }},
        {"a user's new decision", [&] { made.save(renamed("E", "E1")); }},
        {"a user's change", [&] { made.save(renamed("A", "A2")); }},
        {"a batch that removes one, moving the rest",
         [&] {
             // A is first in the list, so taking it out moves each later decision down by one.
             // Places remembered from before are then wrong, and C is renamed in the same batch.
             made.dispatch(Action::applySyncChanges({renamed("C", "C2")}, {}, {"A"}), Source::sync);
         }},
        {"a removal by the user", [&] { made.dispatch(Action::removeZerezozu("D")); }},
    };
    std::vector<std::string> removed;
    for (const Step &step : steps) {
        // Looked up before each change, so that there is an index to carry.
        ASSERT_TRUE(made.record(recordID("B")).has_value()) << step.what;
        step.change();
        // Looks up each id that is left, not only the changed ones, since an index off by one
        // place would return a neighbour.
        for (const Zerezozu &zerezozu : made.userData().zerezozuList()) {
            const std::optional<Platform::Cloud::Record> record =
                made.record(recordID(zerezozu.id()));
            ASSERT_TRUE(record.has_value()) << step.what << ": " << zerezozu.id();
            // The name tells two mistakes apart from success: another decision's record, and this
            // decision as it was before the change.
            EXPECT_EQ(Syncable<Zerezozu>::fromRecord(*record).name(), zerezozu.name()) << step.what;
        }
    }
    // Both were found by id at some point, so an entry left in the index would still lead
    // somewhere.
    for (const char *gone : {"A", "D"}) {
        EXPECT_FALSE(made.record(recordID(gone)).has_value()) << gone;
    }
    // B, C and E remain: three at the start, plus D and E, minus A and D.
    EXPECT_EQ(made.userData().zerezozuList().size(), 3U);
}
