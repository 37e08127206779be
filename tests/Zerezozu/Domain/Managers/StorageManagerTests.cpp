/*
 * Runs StorageManager against real SQLite files in a temporary folder that is new for each test.
 * Records go through insertAndSave into the history context and on to the file, and a second
 * manager on the same path plays the part of a relaunch, showing what was really saved. Setup has
 * to succeed before anything can be stored; it opens the container once, and a failed setup leaves
 * the manager without one. A recorder attached to the shared app log lets the tests check what was
 * reported along the way.
 */
#include "Platform/Logging/RecordingLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "Zerezozu/Domain/Managers/History/HistoryStoreError.h"
#include "Zerezozu/Domain/Managers/StorageError.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "ZerezozuCore/Date.h"
#include "tests/Support/FileText.h"
#include "tests/ZerezozuCore/Dates.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using Platform::Logging::RecordingLogger;
using Platform::Logging::SharedLog;
using ZerezozuCore::Date;
using ZerezozuCore::ScopedNow;
using CloudDatabase = HistoryConfiguration::CloudDatabase;

using ZerezozuCore::Testing::at;

namespace {

// The mask drops the file type and keeps the nine permission bits. EXPECT is used because a fatal
// ASSERT returns without a value, which does not compile in a function that has to return one.
unsigned modeOf(const std::filesystem::path &path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

// A history store in a fresh folder, with the app log recorded.
class StorageManagerTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a usable
    // folder.
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        SharedLog::shared().addLogger(m_recorder);
    }
    // The shared log outlives the test, so a recorder left attached would go on collecting the
    // lines of later tests.
    void TearDown() override { SharedLog::shared().removeLogger(m_recorder); }

    std::filesystem::path folder() const { return m_folder.path().toStdString(); }
    // The two folders above the file do not exist in a fresh temporary folder. Setup has to create
    // them, and a test that writes the file itself must create them first.
    std::filesystem::path storeFile() const {
        return folder() / "Library" / "Application Support" / "default.store";
    }

    // Flushes first so that lines still on their way reach the recorder. The result covers the
    // whole test so far, which is why callers compare counts or look at the last line.
    std::vector<std::string> logged() {
        SharedLog::shared().flush();
        return m_recorder->lines();
    }

    // A wheel record made at a chosen instant.
    static WheelHistory spin(double seconds, std::string zerezozuID, std::string result) {
        // The clock is fixed only until this function returns. That is enough, because the record
        // takes its creation and update times while it is being constructed.
        const ScopedNow clock([seconds] { return at(seconds); });
        return WheelHistory({.zerezozuID = std::move(zerezozuID),
                             .result = std::move(result),
                             .zerezozuName = "Lunch"});
    }

    static std::vector<std::string> results(const std::vector<WheelHistory> &records) {
        std::vector<std::string> texts;
        for (const WheelHistory &record : records) {
            texts.push_back(record.result());
        }
        return texts;
    }

private:
    // Deletes the folder and its contents along with the fixture, after the managers local to the
    // test body are gone.
    QTemporaryDir m_folder;
    std::shared_ptr<RecordingLogger> m_recorder = std::make_shared<RecordingLogger>();
};

} // namespace

TEST_F(StorageManagerTest, BeforeSetupEveryWriteAndDeletionFails) {
    StorageManager storage(storeFile());
    EXPECT_EQ(storage.modelContainer(), nullptr);
    EXPECT_EQ(storage.modelContext(), nullptr);

    const NumberHistory record("4");
    const StorageError notInitialized(StorageError::Code::notInitialized);
    // Written as try and catch, not EXPECT_THROW, because the error's code and text are checked as
    // well. ADD_FAILURE catches the case where nothing is thrown, which would otherwise pass
    // unnoticed.
    try {
        storage.insertAndSave(record);
        ADD_FAILURE() << "a write before set-up must fail";
    } catch (const StorageError &error) {
        EXPECT_EQ(error, notInitialized);
        EXPECT_STREQ(error.what(), "StorageError.notInitialized");
    }
    try {
        storage.remove(record);
        ADD_FAILURE() << "a deletion before set-up must fail";
    } catch (const StorageError &error) {
        EXPECT_EQ(error, notInitialized);
    }
    EXPECT_FALSE(std::filesystem::exists(storeFile())) << "nothing touched";
}

TEST_F(StorageManagerTest, SetupMakesAPrivateStoreAndKeepsTheMirroringChoice) {
    struct Case {
        bool iCloudSyncEnabled;
        CloudDatabase cloudDatabase;
        const char *line;
    };
    const Case cases[] = {
        {false, CloudDatabase::none,
         "[info] [StorageManager] Setup StorageManager iCloudSyncEnabled: false"},
        {true, CloudDatabase::automatic,
         "[info] [StorageManager] Setup StorageManager iCloudSyncEnabled: true"},
    };
    for (const Case &c : cases) {
        // Removes the previous round's store, so that each setup creates the folder and file
        // itself; the permission checks below depend on that.
        std::filesystem::remove_all(folder() / "Library");
        StorageManager storage(storeFile());
        // The recorder still holds the lines of earlier rounds, so "exactly one new line" can only
        // be checked against a count taken here.
        const std::size_t linesBefore = logged().size();
        storage.setup(c.iCloudSyncEnabled);

        ASSERT_NE(storage.modelContainer(), nullptr);
        // The manager hands out the container's own main context, so the pointer is good only as
        // long as the container exists.
        EXPECT_EQ(storage.modelContext(), &storage.modelContainer()->mainContext());
        EXPECT_EQ(storage.modelContainer()->configuration().cloudDatabase, c.cloudDatabase);
        EXPECT_EQ(storage.modelContainer()->configuration().storeFile, storeFile());
        // 0600 lets only the owner read and write the file. The folder's 0700 adds the execute
        // bit, which the owner needs to reach anything inside it.
        EXPECT_EQ(modeOf(storeFile()), 0600u);
        EXPECT_EQ(modeOf(storeFile().parent_path()), 0700u);
        const std::vector<std::string> lines = logged();
        ASSERT_EQ(lines.size(), linesBefore + 1);
        EXPECT_EQ(lines.back(), c.line);
    }
}

TEST_F(StorageManagerTest, ASecondSetupChangesNothingAndLogsNothing) {
    StorageManager storage(storeFile());
    storage.setup(false);
    HistoryContainer *const container = storage.modelContainer();
    const std::size_t lines = logged().size();

    // Passes the opposite choice, so a configuration that still says `none` proves the second call
    // was ignored and did not merely repeat the first.
    storage.setup(true);
    EXPECT_EQ(storage.modelContainer(), container);
    EXPECT_EQ(container->configuration().cloudDatabase, CloudDatabase::none)
        << "turning sync on later in the run does not start mirroring";
    EXPECT_EQ(logged().size(), lines);
}

// Insertion order differs from time order on purpose. The instants 200, 100, 300, 400, 400 come
// back as 400, 400, 300, 200, 100, and of the two records made at 400 the one inserted later comes
// first.
TEST_F(StorageManagerTest, RecordsComeBackNewestFirstAndStay) {
    {
        StorageManager storage(storeFile());
        storage.setup(false);
        storage.insertAndSave(spin(200, "A", "second"));
        storage.insertAndSave(spin(100, "A", "first"));
        storage.insertAndSave(spin(300, "B", "other decision"));
        storage.insertAndSave(spin(400, "A", "third"));
        storage.insertAndSave(spin(400, "A", "third, inserted later"));
    }
    // The first manager is gone by now, so everything fetched below was read from the file.
    StorageManager relaunched(storeFile());
    relaunched.setup(false);
    HistoryContext &context = *relaunched.modelContext();
    EXPECT_EQ(results(context.fetch<WheelHistory>()),
              (std::vector<std::string>{"third, inserted later", "third", "other decision",
                                        "second", "first"}));
    // Filtering keeps the newest-first order and drops only the record of decision B.
    const auto ofA = context.fetch<WheelHistory>(
        [](const WheelHistory &record) { return record.zerezozuID() == "A"; });
    EXPECT_EQ(results(ofA),
              (std::vector<std::string>{"third, inserted later", "third", "second", "first"}));

    // Index 2 follows the two records made at 400, so this is "second", made at 200.
    const WheelHistory &stored = ofA[2];
    EXPECT_EQ(stored.createdAt(), at(200));
    EXPECT_EQ(stored.updatedAt(), at(200));
    EXPECT_EQ(stored.zerezozuName(), "Lunch");
    EXPECT_EQ(stored.icon(), std::nullopt);
    EXPECT_TRUE(context.fetch<NumberHistory>().empty()) << "each record type has its own table";
}

TEST_F(StorageManagerTest, DeletionRemovesExactlyThatRecord) {
    StorageManager storage(storeFile());
    storage.setup(false);
    for (const WheelHistory &record :
         {spin(1, "A", "one"), spin(2, "A", "two"), spin(3, "B", "three")}) {
        storage.insertAndSave(record);
    }
    HistoryContext &context = *storage.modelContext();
    // Clearing one decision's list: every record it shows, newest first, one save each.
    for (const WheelHistory &record : context.fetch<WheelHistory>(
             [](const WheelHistory &history) { return history.zerezozuID() == "A"; })) {
        storage.remove(record);
    }
    EXPECT_EQ(results(context.fetch<WheelHistory>()), (std::vector<std::string>{"three"}));
    // remove() saves as well as deletes, so nothing may be left pending after the loop.
    EXPECT_FALSE(context.hasChanges());

    // The first manager is still open here, so this one sees the deletions only if they were
    // written to the file and not just made in memory.
    StorageManager relaunched(storeFile());
    relaunched.setup(false);
    EXPECT_EQ(results(relaunched.modelContext()->fetch<WheelHistory>()),
              (std::vector<std::string>{"three"}));
}

TEST_F(StorageManagerTest, EveryRecordTypeKeepsItsValues) {
    StorageManager storage(storeFile());
    storage.setup(true);
    // Stays in force to the end of the test, so all three records carry the same instant. The half
    // second shows that fractions survive being stored.
    const ScopedNow clock([] { return at(123.5); });
    const NumberHistory numbers("7, 42, 3");
    const CoinHistory flip(CoinType::constantine, CoinSide::tails);
    const WheelHistory wheel(
        {.zerezozuID = "Z", .result = "Tea", .zerezozuName = "Drinks", .icon = "🍵"});
    storage.insertAndSave(numbers);
    storage.insertAndSave(flip);
    storage.insertAndSave(wheel);

    StorageManager relaunched(storeFile());
    relaunched.setup(true);
    HistoryContext &context = *relaunched.modelContext();
    const auto storedNumbers = context.fetch<NumberHistory>();
    ASSERT_EQ(storedNumbers.size(), 1u);
    EXPECT_EQ(storedNumbers[0], numbers);
    EXPECT_EQ(storedNumbers[0].result(), "7, 42, 3");
    EXPECT_EQ(storedNumbers[0].createdAt(), at(123.5));

    const auto storedFlips = context.fetch<CoinHistory>();
    ASSERT_EQ(storedFlips.size(), 1u);
    // The id must be the one made with the original record; a new one generated on loading would
    // fail here.
    EXPECT_EQ(storedFlips[0].id(), flip.id());
    EXPECT_EQ(storedFlips[0].coinType(), CoinType::constantine);
    EXPECT_EQ(storedFlips[0].result(), CoinSide::tails);

    const auto storedSpins = context.fetch<WheelHistory>();
    ASSERT_EQ(storedSpins.size(), 1u);
    EXPECT_EQ(storedSpins[0].icon(), "🍵");
    EXPECT_EQ(storedSpins[0].zerezozuName(), "Drinks");
}

// Each text goes into every text field of its record, so a field that altered quotes, wildcards,
// placeholders, line breaks or multi-byte characters would show up in its own check.
TEST_F(StorageManagerTest, TextIsStoredVerbatim) {
    const std::vector<std::string> texts = {
        "Robert'); DROP TABLE WheelHistory;--",
        R"("quoted" and 'single' and `back`)",
        "100% _wild_ \\ cards; -- not a comment */ /*",
        "?1 ?2 :name @name $name",
        "line one\nline two\ttab",
        "emoji 🎡👍🏽 and 中文",
        "",
    };
    {
        StorageManager storage(storeFile());
        storage.setup(false);
        for (std::size_t index = 0; index < texts.size(); ++index) {
            // Gives each record its own second, which makes the order of the later fetch certain.
            const ScopedNow clock([index] { return at(static_cast<double>(index)); });
            storage.insertAndSave(WheelHistory({.zerezozuID = texts[index],
                                                .result = texts[index],
                                                .zerezozuName = texts[index],
                                                .icon = texts[index]}));
        }
    }
    StorageManager relaunched(storeFile());
    relaunched.setup(false);
    std::vector<WheelHistory> stored = relaunched.modelContext()->fetch<WheelHistory>();
    ASSERT_EQ(stored.size(), texts.size());
    for (std::size_t index = 0; index < texts.size(); ++index) {
        // Newest first reverses the order of insertion: with seven texts, texts[0] is found at
        // stored[6] and texts[6] at stored[0].
        const WheelHistory &record = stored[texts.size() - 1 - index];
        EXPECT_EQ(record.result(), texts[index]);
        EXPECT_EQ(record.zerezozuID(), texts[index]);
        EXPECT_EQ(record.zerezozuName(), texts[index]);
        // The icon is optional, and an absent one never equals a text, so this also checks that
        // the value is present.
        EXPECT_EQ(record.icon(), texts[index]);
    }
    // A deletion by a hostile id deletes nothing else.
    relaunched.remove(WheelHistory::restored({.id = "' OR '1'='1"}));
    EXPECT_EQ(relaunched.modelContext()->fetch<WheelHistory>().size(), texts.size());
}

TEST_F(StorageManagerTest, ContextSignalsEveryChangeAndShowsPendingRecords) {
    StorageManager storage(storeFile());
    storage.setup(false);
    HistoryContext &context = *storage.modelContext();
    int changes = 0;
    // Without a receiver object the lambda runs directly inside the emitting call, so the counter
    // is up to date as soon as insert or remove returns.
    QObject::connect(&context, &HistoryContext::changed, [&changes] { ++changes; });

    const CoinHistory flip(CoinType::chip, CoinSide::heads);
    context.insert(flip);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(context.hasChanges());
    EXPECT_EQ(context.fetch<CoinHistory>().size(), 1u) << "an unsaved record is already listed";
    // Saving sends no signal of its own: the count is still 1 when it is checked below.
    context.save();
    EXPECT_FALSE(context.hasChanges());

    // Same type and side as the stored flip but a record in its own right, so equal values are not
    // enough for a match.
    storage.remove(CoinHistory(CoinType::chip, CoinSide::heads));
    EXPECT_EQ(changes, 1) << "deleting a record that is not stored changes nothing";
    // Deletes and saves in one call, yet the count rises by only one, from 1 to 2.
    storage.remove(flip);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(context.fetch<CoinHistory>().empty());
}

// An unreadable file must not stop the app from recording: setup moves it out of the way under a
// new name, starts an empty store at the usual path and logs a warning.
TEST_F(StorageManagerTest, AFileThatIsNoDatabaseIsSetAsideNotDeleted) {
    std::filesystem::create_directories(storeFile().parent_path());
    const std::string contents = "these are not the records you are looking for";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // setup opens the file.
    std::ofstream(storeFile()) << contents;

    StorageManager storage(storeFile());
    storage.setup(false);
    ASSERT_NE(storage.modelContext(), nullptr);
    storage.insertAndSave(NumberHistory("1"));
    EXPECT_EQ(storage.modelContext()->fetch<NumberHistory>().size(), 1u);

    std::vector<std::filesystem::path> setAside;
    for (const auto &entry : std::filesystem::directory_iterator(storeFile().parent_path())) {
        // Only the start of the new name is fixed, so the file is searched for by prefix. There
        // must be exactly one, with its contents unchanged.
        if (entry.path().filename().string().starts_with("default.store.corrupt-")) {
            setAside.push_back(entry.path());
        }
    }
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(readFile(setAside[0]), contents);
    const std::vector<std::string> lines = logged();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(
        lines.back().starts_with("[warn] [HistoryContainer] The history store did not read"))
        << lines.back();
}

// This file is a sound database whose recorded version does not fit, so it is handled differently
// from an unreadable one: it is neither renamed nor rewritten, and setup throws.
TEST_F(StorageManagerTest, ADatabaseOfAnotherVersionIsLeftAloneAndSetupFails) {
    std::filesystem::create_directories(storeFile().parent_path());
    {
        sqlite3 *database = nullptr;
        ASSERT_EQ(sqlite3_open(storeFile().c_str(), &database), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(database,
                               "CREATE TABLE SchemaMetadata (key TEXT PRIMARY KEY, value TEXT);"
                               "INSERT INTO SchemaMetadata VALUES ('version', '2.0.0');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the file is read, so that `before` holds the finished database for the
        // later byte-for-byte comparison.
        sqlite3_close(database);
    }
    const std::string before = readFile(storeFile());

    StorageManager storage(storeFile());
    EXPECT_THROW(storage.setup(false), HistoryStoreError);
    EXPECT_EQ(storage.modelContainer(), nullptr);
    EXPECT_EQ(readFile(storeFile()), before);

    // A failed setup does not count as done, so the same manager tries again and fails again.
    // Unlike setup(), this call keeps the exception to itself and logs it, leaving later writes to
    // fail with StorageError.
    storage.setupAtLaunch(false, true);
    EXPECT_EQ(storage.modelContainer(), nullptr) << "the run goes on without history";
    const std::vector<std::string> lines = logged();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with(
        "[error] 💣 [StorageManager] Failed to setup storage manager error: "))
        << lines.back();
    EXPECT_THROW(storage.insertAndSave(NumberHistory("1")), StorageError);
}

// The first argument is the sync choice, the second says whether the system supports history. When
// the second is false the first has no effect, and not even the file is created.
TEST_F(StorageManagerTest, SetupAtLaunchOnlyWhereTheSystemHasHistory) {
    StorageManager older(storeFile());
    older.setupAtLaunch(true, false);
    EXPECT_EQ(older.modelContainer(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(storeFile()));

    StorageManager current(storeFile());
    current.setupAtLaunch(true, true);
    ASSERT_NE(current.modelContainer(), nullptr);
    EXPECT_EQ(current.modelContainer()->configuration().cloudDatabase, CloudDatabase::automatic);
}

// Only the last three parts of the path are compared, because what comes before them depends on
// the installation.
TEST(StorageManagerLocationTest, StoreLivesInTheInstallationsApplicationSupport) {
    const std::filesystem::path file = StorageManager::defaultStoreFile();
    EXPECT_EQ(file.filename(), "default.store");
    EXPECT_EQ(file.parent_path().filename(), "Application Support");
    EXPECT_EQ(file.parent_path().parent_path().filename(), "Library");
}
