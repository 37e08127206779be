#include "Platform/Analytics/RecordingEventLogger.h"
#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Domain/Store/ImportPresenting.h"
#include "Zerezozu/Domain/Store/RecordingZerezozuStorePorts.h"
#include "Zerezozu/Domain/Store/ZerezozuDocumentContent.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreError.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Support/AwaitTask.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/TemporaryFolder.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Store/StoreTestSupport.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThreadPool>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace fs = std::filesystem;
using StoreTest::date;
using StoreTest::decision;
using StoreTest::recordID;
using StoreTest::tag;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;

namespace {

// Answers the question when the test says so.
class ScriptedPresenter final : public ImportPresenting {
public:
    void presentImportActionPrompt(long long count,
                                   std::function<void(std::optional<ImportAction>)> done) override {
        counts.push_back(count);
        completion = std::move(done);
    }
    void showImportSucceeded() override { ++toasts; }

    void answer(std::optional<ImportAction> action) {
        auto done = std::move(completion);
        completion = nullptr;
        done(action);
    }

    std::vector<long long> counts;
    std::function<void(std::optional<ImportAction>)> completion;
    int toasts = 0;
};

std::vector<std::string> ids(const UserData &data) {
    std::vector<std::string> found;
    for (const Zerezozu &item : data.zerezozuList()) {
        found.push_back(item.id());
    }
    return found;
}

class ZerezozuStoreImportTest : public ::testing::Test {
protected:
    ZerezozuStoreImportTest() {
        ZerezozuStore::Environment environment;
        environment.widgetReloader = ports;
        environment.scheduler = &scheduler;
        store =
            std::make_unique<ZerezozuStore>(std::string(ZerezozuStore::defaultStoreFileName),
                                            ZerezozuStoreReducer([] { return date(5000); }),
                                            std::make_unique<DefaultZerezozuStoreEffectExecutor>(
                                                RecordingZerezozuStorePorts::dependencies(ports)),
                                            std::move(environment));
        store->setImportPresenter(presenter);
        store->dispatch(ZerezozuStoreAction::replaceUserData(
            StoreTest::userData({decision("A"), decision("B"), decision("C"), decision("D")},
                                {tag("T1"), tag("T2")}, "B"),
            {}));
    }
    ~ZerezozuStoreImportTest() override { store->waitForPendingWrites(); }

    // Starts the merge of `imported`; `failure` holds how it ended once it has.
    void start(const UserData &imported) {
        store->presentImportActionPrompt(std::make_shared<const UserData>(imported),
                                         [this](std::exception_ptr error) {
                                             ended = true;
                                             failure = error;
                                         });
    }
    // The merge runs on the thread pool: true once it has ended.
    bool endsSoon() {
        return eventually([this] { return ended; });
    }

    std::vector<std::string> mergeActions() const {
        std::vector<std::string> actions;
        for (const auto &event : events->events()) {
            if (event.name == "merge_user_data_action") {
                actions.push_back(std::get<std::string>(*event.parameter("action")));
            }
        }
        return actions;
    }

    std::vector<Platform::Cloud::RecordID> savedRecordIDs() const {
        std::vector<Platform::Cloud::RecordID> saved;
        for (const RecordingZerezozuStorePorts::Call &call : ports->calls()) {
            if (call.kind == RecordingZerezozuStorePorts::Call::Kind::queueSavedRecordIDs) {
                saved.insert(saved.end(), call.recordIDs.begin(), call.recordIDs.end());
            }
        }
        return saved;
    }

    TemporaryStorage storage;
    ZerezozuCore::VirtualScheduler scheduler;
    std::shared_ptr<RecordingZerezozuStorePorts> ports =
        std::make_shared<RecordingZerezozuStorePorts>();
    std::shared_ptr<Platform::Analytics::RecordingEventLogger> events =
        std::make_shared<Platform::Analytics::RecordingEventLogger>();
    const ZerezozuCore::ServiceSlot<Platform::Analytics::EventLogger>::Installation installedEvents{
        events};
    std::shared_ptr<ScriptedPresenter> presenter = std::make_shared<ScriptedPresenter>();
    std::unique_ptr<ZerezozuStore> store;
    bool ended = false;
    std::exception_ptr failure;
};

TEST_F(ZerezozuStoreImportTest, NewDecisionsAreAppendedWithoutAsking) {
    start(StoreTest::userData({decision("X"), decision("Y")}, {tag("T9")}));
    ASSERT_TRUE(endsSoon());
    EXPECT_FALSE(failure);
    EXPECT_TRUE(presenter->counts.empty());
    EXPECT_EQ(ids(store->userData()), (std::vector<std::string>{"A", "B", "C", "D", "X", "Y"}));
    EXPECT_EQ(store->userData().selectedZerezozuID(), "B");
    EXPECT_EQ(mergeActions(), std::vector<std::string>{"skipDuplicate"});
    EXPECT_EQ(presenter->toasts, 1);
    // Said to have succeeded once the store file holds it.
    const std::string onDisk = readFile(store->storeFilePath());
    EXPECT_NE(onDisk.find("\"X\""), std::string::npos);
}

TEST_F(ZerezozuStoreImportTest, AnImportThatCannotBeSavedFailsAndSaysNoSuccess) {
    store->waitForPendingWrites();
    // The store file cannot be written while its folder is a file.
    const std::filesystem::path documents = store->storeFilePath().parent_path();
    std::filesystem::remove_all(documents);
    std::ofstream(documents) << "in the way";

    start(StoreTest::userData({decision("X")}));
    ASSERT_TRUE(endsSoon());
    EXPECT_THROW(std::rethrow_exception(failure), ZerezozuStoreError);
    EXPECT_EQ(presenter->toasts, 0);
    std::filesystem::remove(documents);
}

TEST_F(ZerezozuStoreImportTest, ClashesFollowTheChosenAction) {
    Zerezozu replacementB = decision("B", "0|z", std::vector<std::string>{"T1"}, 7);
    replacementB.setName("Imported B");
    // X twice: the second clashes with the first once it is in the list.
    const UserData imported = StoreTest::userData(
        {replacementB, decision("X"), decision("C"), decision("X"), decision("D")},
        {tag("T2"), tag("T3")});

    const struct {
        std::optional<ImportAction> action;
        std::vector<std::string> names; // of the resulting list, by position
        std::size_t decisionRecords;    // saved before the tags' records
    } cases[] = {
        {ImportAction::skipDuplicate,
         {"Decision A", "Decision B", "Decision C", "Decision D", "Decision X"},
         1},
        {ImportAction::replaceExisting,
         {"Decision A", "Imported B", "Decision C", "Decision D", "Decision X"},
         5},
        {ImportAction::keepBoth,
         {"Decision A", "Decision B", "Decision C", "Decision D", "Imported B", "Decision X",
          "Decision C", "Decision X", "Decision D"},
         5},
        {std::nullopt, {"Decision A", "Decision B", "Decision C", "Decision D"}, 0},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.action ? std::string(name(*testCase.action)) : "cancel");
        const UserData before = store->userData();
        const std::size_t savesBefore = savedRecordIDs().size();
        ended = false;
        presenter->counts.clear();
        start(imported);
        ASSERT_FALSE(ended);
        // B, C and D clash with the store; the second X only with the first.
        EXPECT_EQ(presenter->counts, std::vector<long long>{3});
        presenter->answer(testCase.action);
        ASSERT_TRUE(endsSoon());

        std::vector<std::string> names;
        for (const Zerezozu &item : store->userData().zerezozuList()) {
            names.push_back(item.name());
        }
        EXPECT_EQ(names, testCase.names);
        const std::vector<Platform::Cloud::RecordID> saved = savedRecordIDs();
        if (!testCase.action) {
            EXPECT_THROW(std::rethrow_exception(failure), ImportError);
            EXPECT_EQ(StoreTest::json(store->userData()), StoreTest::json(before));
            EXPECT_EQ(saved.size(), savesBefore);
        } else {
            EXPECT_FALSE(failure);
            ASSERT_EQ(saved.size() - savesBefore, testCase.decisionRecords + 2);
            // Every imported tag first, then the decisions.
            const std::size_t first = savesBefore;
            EXPECT_EQ(saved[first], recordID("T2"));
            EXPECT_EQ(saved[first + 1], recordID("T3"));
        }

        if (testCase.action == ImportAction::replaceExisting) {
            const Zerezozu &replaced = store->userData().zerezozuList()[1];
            EXPECT_EQ(replaced.rank(), "0|z");
            EXPECT_EQ(replaced.createdAt(), date(7));
            EXPECT_EQ(replaced.tags(), std::vector<std::string>{"T1"});
            EXPECT_GT(replaced.updatedAt(), ZerezozuCore::Date::now().addingTimeInterval(-60));
        }
        if (testCase.action == ImportAction::keepBoth) {
            const Zerezozu &copy = store->userData().zerezozuList()[4];
            EXPECT_NE(copy.id(), "B");
            EXPECT_EQ(copy.tags(), std::nullopt);
            EXPECT_EQ(copy.rank(), std::nullopt);
        }
        // Put the store back for the next case.
        store->dispatch(ZerezozuStoreAction::replaceUserData(
            StoreTest::userData({decision("A"), decision("B"), decision("C"), decision("D")},
                                {tag("T1"), tag("T2")}, "B"),
            {}));
    }
    EXPECT_EQ(mergeActions(),
              (std::vector<std::string>{"skipDuplicate", "replaceExisting", "keepBoth"}));
}

TEST_F(ZerezozuStoreImportTest, TagsAreReplacedWhateverTheChoice) {
    ZerezozuCore::Tag importedTag("T1", "Renamed", std::nullopt, std::nullopt);
    start(StoreTest::userData({decision("A")}, {importedTag}));
    presenter->answer(ImportAction::skipDuplicate);
    ASSERT_TRUE(endsSoon());
    ASSERT_EQ(store->userData().tags().size(), 2u);
    EXPECT_EQ(store->userData().tags()[0].name(), "Renamed");
    EXPECT_TRUE(store->userData().tags()[0].updatedAt().has_value());
}

TEST_F(ZerezozuStoreImportTest, TheMergeUsesTheDataAtTheMomentOfTheChoice) {
    start(StoreTest::userData({decision("A"), decision("N")}));
    // A change arrives while the question is open.
    store->save(decision("Late"), true);
    presenter->answer(ImportAction::skipDuplicate);
    ASSERT_TRUE(endsSoon());
    EXPECT_EQ(ids(store->userData()), (std::vector<std::string>{"A", "B", "C", "D", "Late", "N"}));
}

// The lists are merged on the pool from the data of the moment of the choice; a change that
// reaches the store before that merge is dispatched survives too.
TEST_F(ZerezozuStoreImportTest, AChangeWhileTheMergeRunsAsideSurvives) {
    QThreadPool *const pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore release;
    pool->start([&release] { release.acquire(); });

    start(StoreTest::userData({decision("A"), decision("N")}));
    presenter->answer(ImportAction::skipDuplicate);
    // The merge waits behind the blocked pool; the cloud's change comes first.
    store->save(decision("Late"), true);
    release.release();
    ASSERT_TRUE(endsSoon());
    pool->setMaxThreadCount(threads);
    EXPECT_FALSE(failure);
    EXPECT_EQ(ids(store->userData()), (std::vector<std::string>{"A", "B", "C", "D", "Late", "N"}));
    EXPECT_EQ(mergeActions(), std::vector<std::string>{"skipDuplicate"});
}

TEST_F(ZerezozuStoreImportTest, WithNothingToAskAClashingImportEndsAsCancelled) {
    store->setImportPresenter(nullptr);
    start(StoreTest::userData({decision("A")}));
    ASSERT_TRUE(ended);
    EXPECT_THROW(std::rethrow_exception(failure), ImportError);
    EXPECT_TRUE(mergeActions().empty());
}

TEST_F(ZerezozuStoreImportTest, AnArchiveIsReadAndMerged) {
    const TemporaryFolder folder;
    const fs::path archive =
        ZerezozuDocumentContent::fromUserData(StoreTest::userData({decision("Z")}))
            .exportArchive(folder.path(), "Wheelwise");
    TaskAwait::await(store->importUserData(archive));
    EXPECT_EQ(ids(store->userData()), (std::vector<std::string>{"A", "B", "C", "D", "Z"}));

    EXPECT_THROW(TaskAwait::await(store->importUserData(folder.path() / "missing.wwud")),
                 fs::filesystem_error);
}

} // namespace

// A tag the store no longer holds may be gone from the cloud since the backup: it comes back
// without the old system fields, which would fail there and send it after the decisions that
// name it. A tag the store holds keeps what the store has.
TEST(ZerezozuStoreMergeImportTest, ARestoredTagTheStoreLacksGoesAsANewRecord) {
    ZerezozuCore::Tag held = tag("T1");
    held.setRecordData(ZerezozuCore::Bytes{1, 2, 3});
    ZerezozuCore::Tag restored = tag("T2");
    restored.setRecordData(ZerezozuCore::Bytes{4, 5, 6});
    const UserData current = StoreTest::userData({decision("A")}, {held});
    const UserData backup = StoreTest::userData({}, {held, restored});
    const ZerezozuStore::MergedImport merged =
        ZerezozuStore::mergeImport(current, backup, ImportAction::skipDuplicate, date(10));
    ASSERT_EQ(merged.userData.tags().size(), 2U);
    EXPECT_EQ(merged.userData.tags()[0].recordData(), held.recordData());
    EXPECT_EQ(merged.userData.tags()[1].id(), "T2");
    EXPECT_FALSE(merged.userData.tags()[1].recordData());
}
