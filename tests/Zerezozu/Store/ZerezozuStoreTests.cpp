/*
 * Drives a real store from file to memory and back inside a temporary home folder. A change shows
 * in the user data at once, but its file write is pending work, so tests call settle, or wait for
 * the writes, before they look at the disk. The ports, event logger, log and virtual scheduler are
 * recording or manual versions shared with the store, which lets a test read back what it did.
 * Several cases guard one rule: a file that could not be read in full is renamed aside before
 * anything is written in its place.
 */
#include "Platform/Analytics/Analytics.h"
#include "Platform/Analytics/RecordingEventLogger.h"
#include "Platform/Logging/RecordingLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "StoreTestSupport.h"
#include "Zerezozu/Store/AppUsageManager.h"
#include "Zerezozu/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Store/RecordingZerezozuStorePorts.h"
#include "Zerezozu/Store/ZerezozuStore.h"
#include "Zerezozu/UI/Presentation/UIHelper.h"
#include "ZerezozuCore/LexoRankError.h"
#include "ZerezozuCore/SharedAppGroup.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Support/TemporaryStorage.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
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

class ZerezozuStoreTest : public ::testing::Test {
protected:
    // The recorders are in place before a test makes its store, so what a load logs or sends is
    // caught. Both registrations are global, so TearDown has to undo them.
    void SetUp() override {
        Platform::Logging::SharedLog::shared().addLogger(log);
        Platform::Analytics::setEventLogger(events);
    }

    void TearDown() override {
        // Destroying the store waits for its last write, so it goes first, while the log and event
        // logger it may report to are still installed.
        store.reset();
        Platform::Logging::SharedLog::shared().removeLogger(log);
        Platform::Analytics::setEventLogger(nullptr);
    }

    fs::path root() const { return storage.root(); }
    fs::path documents() const { return root() / "home" / "Documents"; }
    fs::path storeFile() const { return documents() / fileName; }

    // Builds the store without loading, so a test can place a file first and call load itself. The
    // reducer's clock always gives date(5000), which keeps results repeatable. The same ports
    // serve as widget reloader and as the executor's dependencies, so both kinds of call land in
    // one ordered list. A second call replaces the earlier store.
    ZerezozuStore &makeStore() {
        ZerezozuStore::Environment environment;
        environment.widgetReloader = ports;
        environment.scheduler = &scheduler;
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
        // scheduler first could miss it.
        store->waitForPendingWrites();
        scheduler.runUntilIdle();
    }

    // The copy of the user data in the app group, as text. Gives nullopt both when the group has
    // no defaults and when nothing is stored under the key.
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
        // A Documents folder that does not exist yet counts as no files, since iterating over it
        // would throw.
        std::vector<fs::path> found;
        if (!fs::exists(documents())) {
            return found;
        }
        for (const fs::directory_entry &entry : fs::directory_iterator(documents())) {
            if (entry.path().filename().string().starts_with(fileName + ".unreadable-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    std::vector<std::string> logLines() {
        // Flushing first brings in lines still on their way to the recorder.
        Platform::Logging::SharedLog::shared().flush();
        return log->lines();
    }

    // Matches the start of a line only, so a test can leave out the error text that ends many
    // messages.
    bool logged(const std::string &prefix) {
        const std::vector<std::string> lines = logLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&prefix](const std::string &line) { return line.starts_with(prefix); });
    }

    // Counts whole descriptions that are equal to `call`, not prefixes as `logged` does.
    std::size_t count(const std::string &call) const {
        const std::vector<std::string> calls = ports->descriptions();
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }

    TemporaryStorage storage;
    // A test may choose another name, but must do so before it uses storeFile() or makeStore().
    std::string fileName = std::string(ZerezozuStore::defaultStoreFileName);
    ZerezozuCore::VirtualScheduler scheduler;
    std::shared_ptr<RecordingZerezozuStorePorts> ports =
        std::make_shared<RecordingZerezozuStorePorts>();
    std::shared_ptr<Platform::Analytics::RecordingEventLogger> events =
        std::make_shared<Platform::Analytics::RecordingEventLogger>();
    std::shared_ptr<Platform::Logging::RecordingLogger> log =
        std::make_shared<Platform::Logging::RecordingLogger>();
    // Declared last so that it is destroyed first: it holds a plain pointer to the scheduler
    // above.
    std::unique_ptr<ZerezozuStore> store;
};

} // namespace

TEST_F(ZerezozuStoreTest, WithoutAFileTheStoreStaysEmptyAndWritesNothingUntilAChange) {
    makeStore().load();
    settle();

    EXPECT_TRUE(logged("[error] 💣 [ZerezozuStore] Failed to load user data error: "));
    EXPECT_TRUE(store->userData().zerezozuList().empty());
    EXPECT_TRUE(ports->descriptions().empty());
    EXPECT_FALSE(fs::exists(storeFile()));
    // An absent file is logged as a load error but sends no analytics event, unlike one that fails
    // to decode.
    EXPECT_TRUE(events->events().empty());

    store->save(decision("A"));
    settle();
    EXPECT_EQ(readFile(storeFile()), json(store->userData())) << "the first change makes the file";
    // There was no file to protect, so the first write sets nothing aside.
    EXPECT_TRUE(setAsideFiles().empty());
}

TEST_F(ZerezozuStoreTest, AnOlderFileLoadsIsPublishedAndIsRewrittenInTheCurrentForm) {
    writeFile(storeFile(), fixture("older-version.json"));
    makeStore().load();

    // Checked before settle, so only the push made during the load is in the list; the widget
    // reload follows the write.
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
    // The fixture file may end in newlines that the store does not write, so they are dropped
    // before the exact comparison.
    while (!expected.empty() && expected.back() == '\n') {
        expected.pop_back();
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(sessionCopy(), written) << "the same bytes in the app group";
    EXPECT_EQ(count("reloadAllTimelines"), 1U);
    EXPECT_TRUE(logged("[info] [ZerezozuStore] 💾 User data saved"));
    EXPECT_TRUE(setAsideFiles().empty()) << "a file that read in full is simply rewritten";
}

TEST_F(ZerezozuStoreTest, AFileThatDoesNotDecodeSurvivesTheLoadAndTheNextChange) {
    const std::string original = fixture("not-json.json");
    writeFile(storeFile(), original);
    // The pad idiom is what makes device_type 1 in the event expected below.
    Platform::PlatformInfo::setDeviceIdiom(Platform::DeviceIdiom::pad);

    makeStore().load();
    EXPECT_TRUE(logged("[error] 💣 [ZerezozuStore] Failed to decode user data error: "));
    EXPECT_TRUE(events->events().empty()) << "sent after the load returned";
    // The event waits on the scheduler. The idiom override stays until it has been sent, and is
    // then cleared because it is global and would reach later tests.
    scheduler.runUntilIdle();
    Platform::PlatformInfo::setDeviceIdiom(std::nullopt);

    const std::vector<AnalyticsEvent> sent = events->events("userdata_decode_failed");
    ASSERT_EQ(sent.size(), 1U);
    const AppUsageManager &usage = AppUsageManager::shared();
    // The whole parameter set is compared, so an extra or absent parameter fails as well as a
    // wrong value.
    EXPECT_EQ(sent[0].parameters,
              (Platform::Analytics::Parameters{
                  {"last_build", ParameterValue(usage.lastAppBuild.get())},
                  {"current_build", ParameterValue(usage.currentAppBuild.get())},
                  {"os_version", ParameterValue(Platform::PlatformInfo::systemVersionText())},
                  {"app_version", ParameterValue(UIHelper::appVersion().toStdString())},
                  {"device_type", ParameterValue(std::int64_t{1})},
              }));
    EXPECT_TRUE(store->userData().zerezozuList().empty());
    EXPECT_TRUE(ports->descriptions().empty()) << "nothing published, nothing written";
    EXPECT_EQ(readFile(storeFile()), original);

    store->save(decision("A"));
    settle();
    // The first write moves the old bytes to a new name and only then makes the store file, so
    // both can be read afterwards.
    const std::vector<fs::path> keptAside = setAsideFiles();
    ASSERT_EQ(keptAside.size(), 1U);
    EXPECT_EQ(readFile(keptAside[0]), original);
    EXPECT_EQ(readFile(storeFile()), json(store->userData()));
    EXPECT_EQ(sessionCopy(), readFile(storeFile()));
    EXPECT_TRUE(logged("[warn] [ZerezozuStore] Set aside the store file that could not be read "
                       "(it did not decode) as " +
                       keptAside[0].filename().string()));

    // Set aside once: the next change simply replaces the new file.
    store->save(decision("B"));
    settle();
    // Still one: once the unreadable file has been moved, the file in its place is the store's own
    // and may be overwritten.
    EXPECT_EQ(setAsideFiles().size(), 1U);
    EXPECT_EQ(readFile(storeFile()), json(store->userData()));
}

TEST_F(ZerezozuStoreTest, AFileThatDecodesWithALostFieldIsSetAsideBeforeTheLoadRewritesIt) {
    const std::string original = fixture("tags-not-a-list.json");
    writeFile(storeFile(), original);

    makeStore().load();
    ASSERT_EQ(store->userData().zerezozuList().size(), 1U) << "what did read is used";
    EXPECT_TRUE(logged("[warn] [ZerezozuStore] User data decoded without these fields, which did "
                       "not read: tags"));
    // No change is saved in this test. The load queues a rewrite by itself, so the original has to
    // be moved before that write, or the unread tags would be lost.
    settle();

    const std::vector<fs::path> keptAside = setAsideFiles();
    ASSERT_EQ(keptAside.size(), 1U);
    EXPECT_EQ(readFile(keptAside[0]), original);
    EXPECT_EQ(readFile(storeFile()), json(store->userData()));
    EXPECT_TRUE(events->events().empty()) << "a partial read is no decode failure";
}

TEST_F(ZerezozuStoreTest, AStoreFileThatCannotBeReadIsSetAsideBeforeTheFirstWrite) {
    // A folder at the file's path can be renamed but not read as a file. The file inside shows
    // later that it was moved whole.
    fs::create_directories(storeFile()); // exists, but reads fail
    writeFile(storeFile() / "inside", "kept");

    makeStore().load();
    // The message starts as it does for an absent file. The difference comes at the first write,
    // where there is something here to move aside.
    EXPECT_TRUE(logged("[error] 💣 [ZerezozuStore] Failed to load user data error: "));
    store->save(decision("A"));
    settle();

    const std::vector<fs::path> keptAside = setAsideFiles();
    ASSERT_EQ(keptAside.size(), 1U);
    EXPECT_EQ(readFile(keptAside[0] / "inside"), "kept");
    EXPECT_EQ(readFile(storeFile()), json(store->userData()));
}

// The name has 246 characters, which fits the usual limit of 255 bytes; adding ".unreadable-"
// alone makes it 258.
TEST_F(ZerezozuStoreTest, WhenTheFileCannotBeSetAsideNothingIsWritten) {
    // Too long a name to take the set-aside suffix: the rename fails.
    fileName = std::string(240, 'w') + ".plist";
    const std::string original = fixture("not-json.json");
    writeFile(storeFile(), original);

    makeStore().load();
    store->save(decision("A"));
    settle();

    // The refusal covers the whole write: the file keeps its bytes, the app group gets no copy and
    // no widget reload is asked for.
    EXPECT_EQ(readFile(storeFile()), original);
    EXPECT_EQ(sessionCopy(), std::nullopt);
    EXPECT_EQ(count("reloadAllTimelines"), 0U);
    EXPECT_TRUE(logged("[error] 💣 [ZerezozuStore] userdata_save_failed error: The store file that "
                       "could not be read was not set aside, so nothing was written"));
    EXPECT_EQ(store->userData().zerezozuList().size(), 1U) << "the change itself stands";

    // Every later write tries again, and refuses again.
    store->save(decision("B"));
    settle();
    EXPECT_EQ(readFile(storeFile()), original);
}

TEST_F(ZerezozuStoreTest, OverlappingWritesEndWithTheNewestUserData) {
    makeStore();
    // Each round makes two changes, a save and a new use date for D0, so 40 rounds give 80. D0
    // exists from the first round on, and the date differs each time, so no dispatch is without
    // effect.
    for (int i = 0; i < 40; ++i) {
        store->save(decision("D" + std::to_string(i)));
        store->dispatch(Action::markZerezozuUsed("D0", date(6000 + i)));
    }
    settle();

    EXPECT_EQ(readFile(storeFile()), json(store->userData()));
    EXPECT_EQ(sessionCopy(), json(store->userData()));
    EXPECT_EQ(count("watch"), 80U) << "each change went out";
    // How many writes run depends on timing, so only bounds can be checked: at least the last one,
    // at most one for each change.
    EXPECT_GE(count("reloadAllTimelines"), 1U);
    EXPECT_LE(count("reloadAllTimelines"), 80U) << "writes a newer one replaced never ran";
}

TEST_F(ZerezozuStoreTest, DestroyingTheStoreWaitsForItsLastWrite) {
    makeStore().save(decision("A"));
    // Taken before the reset, because the user data goes away with the store.
    const std::string expected = json(store->userData());
    store.reset(); // as the program does when it quits
    EXPECT_EQ(readFile(storeFile()), expected);
}

TEST_F(ZerezozuStoreTest, WaitingForPendingWritesReturnsWithTheFileOnDisk) {
    makeStore().save(decision("A"));
    // The scheduler is not run here: it is needed for the report of a write, not for the write
    // itself.
    store->waitForPendingWrites(); // no main-loop turn needed
    EXPECT_EQ(readFile(storeFile()), json(store->userData()));
}

TEST_F(ZerezozuStoreTest, SaveOperationsLogWhatTheyDid) {
    makeStore();
    store->save(decision("ABCDEFGH"), false);
    EXPECT_TRUE(logged("[info] [ZerezozuStore] Syncing decision [Zerezozu id: ABCDEF"));

    // The second argument marks a save that came from sync. The decision is stored like any other,
    // but no syncing line is logged.
    store->save(decision("SYNCED"), true);
    EXPECT_FALSE(logged("[info] [ZerezozuStore] Syncing decision [Zerezozu id: SYNCED"))
        << "a save from sync is not sent back";
    EXPECT_EQ(store->userData().zerezozuList().size(), 2U);

    store->saveTag(tag("T"), false);
    store->saveTag(tag("T"), false);
    const std::vector<std::string> lines = logLines();
    // The second save of the same tag is logged as well, hence two equal lines.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[info] [ZerezozuStore] Saved tag: T"), 2);
}

TEST_F(ZerezozuStoreTest, ARankFailureIsLoggedAndChangesNothing) {
    // Neither "not a rank" nor "bad" can be read as a rank, so finding a place for a new item
    // beside them fails.
    writeFile(storeFile(), json(userData({decision("A", "not a rank")}, {tag("T", "bad")})));
    makeStore().load();
    settle();
    // Drops the calls made by the load, so that the empty list below speaks for the failed changes
    // alone.
    ports->clear();
    const std::string before = json(store->userData());

    store->save(decision("NEW"));
    store->saveTag(tag("NEWTAG"), false);
    EXPECT_TRUE(logged("[error] 💣 [ZerezozuStore] Failed to save decision error: "));
    EXPECT_TRUE(logged("[error] 💣 [ZerezozuStore] Failed to save tag error: "));
    EXPECT_FALSE(logged("[info] [ZerezozuStore] Saved tag: NEWTAG"));
    // save and saveTag catch the rank error and log it, while a direct dispatch lets it through to
    // the caller.
    EXPECT_THROW(store->dispatch(Action::reorderZerezozu("A", std::nullopt)),
                 ZerezozuCore::LexoRankError);

    // Gives a write queued by mistake the chance to show before the checks.
    settle();
    EXPECT_TRUE(ports->descriptions().empty());
    EXPECT_EQ(json(store->userData()), before);
}

TEST_F(ZerezozuStoreTest, StartUpRankingRanksAnUnrankedStoreAndQueuesEverything) {
    // A has no rank and B has one. A single gap is enough to queue both, as the list [A, B] below
    // shows.
    writeFile(storeFile(), json(userData({decision("A"), decision("B", "0|hzzzzz:")})));
    makeStore().load();
    ports->clear();

    store->initializeRanksIfNeeded();
    EXPECT_EQ(ports->descriptions(), (std::vector<std::string>{"watch", "queueSaved [A, B]"}));
    EXPECT_TRUE(store->userData().zerezozuList()[0].rank().has_value());

    ports->clear();
    // Safe to repeat: with no rank absent, the second call neither publishes nor queues.
    store->initializeRanksIfNeeded();
    EXPECT_TRUE(ports->descriptions().empty()) << "everything is ranked now";
}

TEST_F(ZerezozuStoreTest, ADispatchWithNothingToDoPublishesAndWritesNothing) {
    makeStore().save(decision("A"));
    settle();
    ports->clear();

    // No item or tag has this id, so both calls leave the data as it was; settle then gives any
    // stray write time to appear.
    store->dispatch(Action::removeZerezozu("nobody"));
    store->makeKeyTag("nobody");
    settle();
    EXPECT_TRUE(ports->descriptions().empty());
}

TEST_F(ZerezozuStoreTest, ObserversHearOfEachChangeBeforeAndAfterIt) {
    makeStore();
    std::vector<std::string> heard;
    // Declared after `heard`, so it is destroyed first and cuts both connections before the list
    // they write to is gone.
    QObject context;
    // The signal comes while the store still holds the old data, so saving A is heard as "before
    // 0".
    QObject::connect(store.get(), &ZerezozuStore::userDataAboutToChange, &context, [&] {
        heard.push_back("before " + std::to_string(store->userData().zerezozuList().size()));
    });
    // The observer is called once straight away with the current data, which gives "now 0" ahead
    // of any save.
    store->observeUserData(&context, [&](const UserData &data) {
        heard.push_back("now " + std::to_string(data.zerezozuList().size()));
    });

    store->save(decision("A"));
    store->save(decision("B"));
    EXPECT_EQ(heard, (std::vector<std::string>{"now 0", "before 0", "now 1", "before 1", "now 2"}));
}
