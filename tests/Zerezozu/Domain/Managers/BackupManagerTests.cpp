#include "Platform/Analytics/RecordingEventLogger.h"
#include "Platform/Logging/RecordingLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "Zerezozu/Domain/Managers/BackupManager.h"
#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Domain/Store/ImportPresenting.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/RecordingZerezozuStorePorts.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Support/AwaitTask.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/TemporaryFolder.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Store/StoreTestSupport.h"

#include <QThreadPool>
#include <fstream>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace fs = std::filesystem;
using Item = BackupManager::BackupItem;
using Reason = BackupManager::BackupReason;
using StoreTest::decision;
using ZerezozuCore::Date;

namespace {

class CancellingPresenter final : public ImportPresenting {
public:
    void presentImportActionPrompt(long long,
                                   std::function<void(std::optional<ImportAction>)> done) override {
        done(std::nullopt);
    }
    void showImportSucceeded() override {}
};

class BackupManagerTest : public ::testing::Test {
protected:
    BackupManagerTest() {
        Platform::Logging::SharedLog::shared().addLogger(log);
        ZerezozuStore::Environment environment;
        environment.widgetReloader = ports;
        environment.scheduler = &scheduler;
        store = std::make_unique<ZerezozuStore>(
            std::string(ZerezozuStore::defaultStoreFileName),
            ZerezozuStoreReducer([] { return StoreTest::date(5000); }),
            std::make_unique<DefaultZerezozuStoreEffectExecutor>(
                RecordingZerezozuStorePorts::dependencies(ports)),
            std::move(environment));
        store->dispatch(
            ZerezozuStoreAction::replaceUserData(StoreTest::userData({decision("A")}), {}));
        fs::create_directories(temporary());
        manager = std::make_unique<BackupManager>(
            &preferences, [this] { return signedIn ? std::optional(drive()) : std::nullopt; },
            temporary());
    }
    ~BackupManagerTest() override {
        store->waitForPendingWrites();
        Platform::Logging::SharedLog::shared().removeLogger(log);
    }

    fs::path drive() const { return storage.root() / "cloud" / "Drive"; }
    fs::path folder() const { return drive() / "Documents" / "Backups"; }
    fs::path temporary() const { return storage.root() / "tmp"; }

    // A file in the backups folder as if copied there by hand.
    void place(const std::string &name) {
        fs::create_directories(folder());
        std::ofstream(folder() / name) << "x";
    }

    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const auto &event : events->events()) {
            names.push_back(event.name);
        }
        return names;
    }

    bool logged(const std::string &part) {
        Platform::Logging::SharedLog::shared().flush();
        for (const std::string &line : log->lines()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::size_t count(Reason reason) const {
        std::size_t found = 0;
        for (const Item &item : manager->backups()) {
            found += item.reason == reason ? 1 : 0;
        }
        return found;
    }

    TemporaryStorage storage;
    ZerezozuCore::VirtualScheduler scheduler;
    std::shared_ptr<RecordingZerezozuStorePorts> ports =
        std::make_shared<RecordingZerezozuStorePorts>();
    std::shared_ptr<Platform::Analytics::RecordingEventLogger> events =
        std::make_shared<Platform::Analytics::RecordingEventLogger>();
    const ZerezozuCore::ServiceSlot<Platform::Analytics::EventLogger>::Installation installedEvents{
        events};
    std::shared_ptr<Platform::Logging::RecordingLogger> log =
        std::make_shared<Platform::Logging::RecordingLogger>();
    PreferenceStore preferences;
    std::unique_ptr<ZerezozuStore> store;
    bool signedIn = true;
    std::unique_ptr<BackupManager> manager;
};

TEST(BackupManagerRules, NamesReasonsAndTheDueRule) {
    const struct {
        const char *name;
        bool valid;
    } names[] = {
        {"0F3A.wwud", true}, {"x.auto.wwud", true}, {"", false},
        {"a/b.wwud", false}, {"a\\b.wwud", false},  {"..", false},
        {"x.zip", false},    {".wwud", false},      {"../x.wwud", false},
    };
    for (const auto &testCase : names) {
        EXPECT_EQ(BackupManager::isValidBackupFileName(testCase.name), testCase.valid)
            << testCase.name;
    }
    EXPECT_TRUE(BackupManager::makeFileName(Reason::automatic).ends_with(".auto.wwud"));
    EXPECT_EQ(BackupManager::makeFileName(Reason::manual).size(), 36u + 5u);
    EXPECT_EQ(BackupManager::makeFileName(Reason::foreground).size(), 36u + 5u);

    const Date last = Date::fromTimeIntervalSinceReferenceDate(1'000'000);
    const struct {
        double elapsed;
        bool due;
    } due[] = {{86'399, false}, {86'400, false}, {86'401, true}, {-5, false}, {1e9, true}};
    for (const auto &testCase : due) {
        EXPECT_EQ(
            BackupManager::isAutomaticBackupDue(last.addingTimeInterval(testCase.elapsed), last),
            testCase.due)
            << testCase.elapsed;
    }
}

TEST_F(BackupManagerTest, ListsOnlyArchivesNewestFirst) {
    place("old.wwud");
    place("B.auto.wwud");
    place(".hidden.wwud");
    place("notes.txt");
    TaskAwait::await(manager->refreshBackups());
    ASSERT_EQ(manager->backups().size(), 2u);
    EXPECT_EQ(manager->backups()[0].fileName, "B.auto.wwud");
    EXPECT_EQ(manager->backups()[0].reason, Reason::automatic);
    EXPECT_EQ(manager->backups()[1].reason, Reason::manual);
    EXPECT_EQ(manager->lastBackupDate(), manager->backups()[0].createdAt);
    // A real creation time, not the time of the listing.
    EXPECT_LE(manager->backups()[0].createdAt, Date::now());

    signedIn = false;
    TaskAwait::await(manager->refreshBackups());
    EXPECT_TRUE(manager->backups().empty());
    EXPECT_EQ(manager->lastBackupDate(), Date::distantPast());
    EXPECT_TRUE(logged("iCloud container unavailable, skip loading backups"));
}

TEST_F(BackupManagerTest, AutomaticBackupsArePrunedToTheNewestThirty) {
    for (int index = 0; index < 31; ++index) {
        place("auto-" + std::to_string(index) + ".auto.wwud");
    }
    place("manual-1.wwud");
    const Item made = TaskAwait::await(manager->createBackup(store.get(), Reason::automatic));
    EXPECT_TRUE(fs::exists(made.fileURL));
    EXPECT_EQ(count(Reason::automatic), 30u);
    EXPECT_EQ(count(Reason::manual), 1u);
    // The oldest two went: the one placed first and the next.
    EXPECT_FALSE(fs::exists(folder() / "auto-0.auto.wwud"));
    EXPECT_FALSE(fs::exists(folder() / "auto-1.auto.wwud"));
    EXPECT_TRUE(fs::exists(folder() / "auto-2.auto.wwud"));
    const auto recorded = events->events();
    const auto cleanup = std::find_if(recorded.begin(), recorded.end(), [](const auto &event) {
        return event.name == "backup_cleanup_automatic";
    });
    ASSERT_NE(cleanup, recorded.end());
    EXPECT_EQ(std::get<std::int64_t>(*cleanup->parameter("deleted_count")), 2);
    EXPECT_EQ(std::get<std::int64_t>(*cleanup->parameter("remaining_count")), 30);
    // The temporary export is gone.
    EXPECT_TRUE(fs::is_empty(temporary()));

    // A manual creation never prunes.
    for (int index = 0; index < 5; ++index) {
        place("more-" + std::to_string(index) + ".auto.wwud");
    }
    TaskAwait::await(manager->createBackup(store.get(), Reason::manual));
    EXPECT_EQ(count(Reason::automatic), 35u);
}

// As when the app quits during a backup: the pool's work is waited for but no coroutine
// resumes. The backup is in its folder all the same, and no export is left behind.
TEST_F(BackupManagerTest, ABackupBegunBeforeTheManagerWentLandsWithoutLeavingItsExport) {
    QCoro::Task<Item> running = manager->createBackup(store.get(), Reason::automatic);
    manager.reset();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(fs::is_empty(temporary()));
    ASSERT_TRUE(fs::is_directory(folder()));
    std::vector<fs::path> landed;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder())) {
        landed.push_back(entry.path());
    }
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_TRUE(landed.front().filename().string().ends_with(".auto.wwud"));
    EXPECT_GT(fs::file_size(landed.front()), 0u);
    // Resumed later, it tells that there is no manager to publish it.
    EXPECT_THROW(TaskAwait::await(std::move(running)), std::runtime_error);
}

TEST_F(BackupManagerTest, AnAutomaticRunBacksUpWhenDueAndOnlyThen) {
    // Nothing there yet: one is made; then the next run finds it too recent.
    bool done = false;
    manager->performAutomaticBackupIfNeeded(store.get(), [&done] { done = true; });
    ASSERT_TRUE(eventually([&done] { return done; }));
    EXPECT_EQ(count(Reason::automatic), 1u);
    TaskAwait::await(manager->performAutomaticBackup(store.get()));
    EXPECT_EQ(count(Reason::automatic), 1u);
    EXPECT_TRUE(logged("Automatic backup is too recent, skipping"));

    Preference preference = preferences.storedPreference();
    preference.setAutoBackupEnabled(false);
    preferences.setStoredPreference(preference);
    TaskAwait::await(manager->performAutomaticBackup(store.get()));
    EXPECT_TRUE(logged("Automatic backup is disabled, skipping"));

    // Signed out: due every time, and the failure is reported, not passed on.
    preference.setAutoBackupEnabled(true);
    preferences.setStoredPreference(preference);
    signedIn = false;
    TaskAwait::await(manager->performAutomaticBackup(store.get()));
    EXPECT_TRUE(logged("Failed to create automatic backup"));
    const std::vector<std::string> names = eventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "backup_automatic_create_failed"), names.end());
    EXPECT_TRUE(fs::is_empty(temporary()));
}

TEST_F(BackupManagerTest, RestoreAndDeleteReportTheirOutcome) {
    const Item item = TaskAwait::await(manager->createBackup(store.get(), Reason::manual));
    store->dispatch(ZerezozuStoreAction::replaceUserData(StoreTest::userData({}), {}));

    TaskAwait::await(manager->restore(item, store.get()));
    ASSERT_EQ(store->userData().zerezozuList().size(), 1u);
    EXPECT_EQ(eventNames().back(), "backup_restore_success");

    // Clashing now; the user cancels.
    store->setImportPresenter(std::make_shared<CancellingPresenter>());
    EXPECT_THROW(TaskAwait::await(manager->restore(item, store.get())), ImportError);
    EXPECT_EQ(eventNames().back(), "backup_restore_cancelled");
    // Staging folders are gone either way.
    EXPECT_TRUE(fs::is_empty(temporary()));

    Item missing = item;
    missing.fileURL = folder() / "gone.wwud";
    try {
        TaskAwait::await(manager->restore(missing, store.get()));
        ADD_FAILURE();
    } catch (const BackupManager::Failure &failure) {
        EXPECT_EQ(failure.code(), BackupManager::BackupError::fileMissing);
    }
    EXPECT_EQ(eventNames().back(), "backup_restore_failed");

    Item unsafe = item;
    unsafe.fileName = "../" + item.fileName;
    EXPECT_THROW(TaskAwait::await(manager->deleteBackup(unsafe)), BackupManager::FileError);
    EXPECT_TRUE(fs::exists(item.fileURL));
    EXPECT_EQ(eventNames().back(), "backup_delete_failed");

    const Date lastBefore = manager->lastBackupDate();
    TaskAwait::await(manager->deleteBackup(item));
    EXPECT_FALSE(fs::exists(item.fileURL));
    EXPECT_TRUE(manager->backups().empty());
    EXPECT_EQ(manager->lastBackupDate(), lastBefore);
    EXPECT_THROW(TaskAwait::await(manager->deleteBackup(item)), BackupManager::FileError);
}

TEST_F(BackupManagerTest, APickedArchiveIsCopiedInAsANewBackup) {
    const TemporaryFolder outside;
    const fs::path picked = outside.path() / "Mine.wwud";
    std::ofstream(picked) << "anything";
    const Item added = TaskAwait::await(manager->addBackup(picked, Reason::manual));
    EXPECT_EQ(added.fileURL.parent_path(), folder());
    EXPECT_EQ(added.fileSize, 8);
    EXPECT_TRUE(fs::exists(picked));
    EXPECT_THROW(Item::fromURL(outside.path() / "x.zip"), BackupManager::FileError);
}

} // namespace

namespace {

// The backups hold all the user's data, as the account folder does: the user's alone, whether
// the folder is made now or was left open to others before.
TEST_F(BackupManagerTest, TheBackupsFolderIsTheUsersAlone) {
    const auto mode = [](const fs::path &path) {
        return fs::status(path).permissions() & fs::perms::mask;
    };
    TaskAwait::await(manager->createBackup(store.get(), Reason::manual));
    EXPECT_EQ(mode(folder()), fs::perms::owner_all);
    EXPECT_EQ(mode(folder().parent_path()), fs::perms::owner_all);
    ASSERT_EQ(manager->backups().size(), 1u);
    EXPECT_EQ(mode(manager->backups()[0].fileURL), fs::perms::owner_read | fs::perms::owner_write);

    fs::permissions(folder(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    TaskAwait::await(manager->refreshBackups());
    EXPECT_EQ(mode(folder()), fs::perms::owner_all);
    EXPECT_EQ(manager->backups().size(), 1u);
}

TEST_F(BackupManagerTest, ACopyAKilledProcessLeftIsNeitherListedNorKept) {
    place("A.wwud");
    place(".B.auto.wwud.partial");
    TaskAwait::await(manager->refreshBackups());
    ASSERT_EQ(manager->backups().size(), 1u);
    EXPECT_EQ(manager->backups()[0].fileName, "A.wwud");
    EXPECT_FALSE(fs::exists(folder() / ".B.auto.wwud.partial"));
    EXPECT_TRUE(logged("Removed 1 unfinished backup file(s)"));
}

// The detail screen has read the archive already: the restore merges that, with no staged copy
// read a second time, and still refuses a backup whose file has gone.
TEST_F(BackupManagerTest, ARestoreOfWhatWasReadMergesItWithoutStaging) {
    const Item item = TaskAwait::await(manager->createBackup(store.get(), Reason::manual));
    auto read = std::make_shared<const ZerezozuCore::UserData>(
        StoreTest::userData({decision("R1"), decision("R2")}));

    TaskAwait::await(manager->restore(item, store.get(), read));
    ASSERT_EQ(store->userData().zerezozuList().size(), 3u) << "A, then what was read";
    EXPECT_EQ(store->userData().zerezozuList()[2].id(), "R2");
    EXPECT_EQ(eventNames().back(), "backup_restore_success");
    EXPECT_TRUE(fs::is_empty(temporary()));

    fs::remove(item.fileURL);
    try {
        TaskAwait::await(manager->restore(item, store.get(), read));
        ADD_FAILURE();
    } catch (const BackupManager::Failure &failure) {
        EXPECT_EQ(failure.code(), BackupManager::BackupError::fileMissing);
    }
    EXPECT_EQ(eventNames().back(), "backup_restore_failed");
    EXPECT_EQ(store->userData().zerezozuList().size(), 3u);
}

} // namespace
