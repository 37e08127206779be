// What one report of the sync engine brings reaches the store as one change, whatever its size:
// one reducer step, one publish, one write of the store file.
#include "Zerezozu/Domain/Store/HeldCloudWork.h"
#include "Zerezozu/Domain/Store/Syncable.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Store/StoreTestSupport.h"
#include "tests/Zerezozu/Domain/Store/SyncTestSupport.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using Platform::Cloud::CloudError;
using Platform::Cloud::Record;
using SyncTest::Device;
using ZerezozuCore::Zerezozu;
namespace Events = Platform::Cloud::SyncEngineEvents;

namespace {

class SyncBatchTest : public ::testing::Test {
protected:
    SyncBatchTest()
        : a(cloud.folder.path() / "a", cloud.accounts.root(), scheduler, clock) {}

    // `count` decisions D0… in the store as one change, then sync set up with nothing pending.
    void fill(int count) {
        std::vector<Zerezozu> list;
        for (int i = 0; i < count; ++i) {
            list.push_back(StoreTest::decision("D" + std::to_string(i), "0|" + std::to_string(i)));
        }
        a.store->dispatch(
            ZerezozuStoreAction::replaceUserData(StoreTest::userData(std::move(list)), {}));
        a.setup();
        const auto uploads = a.engine().state().pendingRecordZoneChanges();
        a.engine().state().remove(uploads);
        a.counts = {};
    }

    // The records as the account gives them back once saved, each with its new system fields.
    std::vector<Record> savedInTheAccount(int from, int to) {
        Platform::Cloud::CloudDatabase database = cloud.database();
        database.saveZone(SyncableRecords::zoneID());
        std::vector<Record> saved;
        for (int i = from; i < to; ++i) {
            saved.push_back(database.saveRecord(*a.store->record(recordID(i))));
        }
        return saved;
    }

    static Platform::Cloud::RecordID recordID(int i) {
        return SyncableRecords::recordID("D" + std::to_string(i));
    }

    TemporaryStorage storage;
    ZerezozuCore::VirtualScheduler scheduler;
    SyncTest::SharedClock clock;
    SyncTest::Cloud cloud;
    Device a;
};

// A store of holdBackRecordCount records that only notes when each change reached it, on the
// wall clock and on the scheduler's, and says its last write took `writeTime`.
class TimedStore final : public LocalStore {
public:
    struct Change {
        std::chrono::steady_clock::time_point at;
        ZerezozuCore::Scheduler::TimePoint virtualAt;
    };

    explicit TimedStore(const ZerezozuCore::Scheduler &scheduler)
        : m_scheduler(scheduler) {}

    std::vector<Platform::Cloud::RecordID> allRecordIDs() const override { return {}; }
    std::size_t recordCount() const override { return SyncManager::holdBackRecordCount; }
    std::chrono::steady_clock::duration lastWriteTime() const override { return writeTime; }
    std::optional<Record> record(const Platform::Cloud::RecordID &) const override {
        return std::nullopt;
    }
    CloudChangesMerge merge(const CloudChanges &) const override { return {}; }
    void install(CloudChangesMerge) override {
        changes.push_back({std::chrono::steady_clock::now(), m_scheduler.now()});
    }
    void clearAllRecordData() override {}
    void clearUserData() override {}
    std::vector<std::string> takeRemovedTagIDs() override { return {}; }
    LoadOutcome loadOutcome() const override { return {}; }
    void writeAfterStoreWrites(std::string, std::function<void()> write) override { write(); }
    void setBeforeStoreWrite(std::function<void()>) override {}
    void waitForPendingWrites() override {}

    std::chrono::steady_clock::duration writeTime{};
    std::vector<Change> changes;

private:
    const ZerezozuCore::Scheduler &m_scheduler;
};

} // namespace

TEST_F(SyncBatchTest, OneBatchOfFiveHundredConfirmationsIsOneStoreChangeAndOneSave) {
    fill(500);
    Events::SentRecordZoneChanges sent;
    sent.savedRecords = savedInTheAccount(0, 500);

    a.manager->handleSentRecordZoneChanges(sent);

    EXPECT_EQ(a.counts.changes, 1);
    EXPECT_EQ(a.counts.saves, 1);
    for (const Zerezozu &zerezozu : a.store->userData().zerezozuList()) {
        ASSERT_TRUE(zerezozu.recordData()) << zerezozu.id() << " took its system fields";
    }
    EXPECT_TRUE(a.engine().state().pendingRecordZoneChanges().empty())
        << "nothing confirmed goes back";
}

TEST_F(SyncBatchTest, TheFailedSaveWalkDoesItsStoreWorkInTheSameOneChange) {
    fill(300);
    Events::SentRecordZoneChanges sent;
    sent.savedRecords = savedInTheAccount(0, 100);
    // The account's copies of 100..199, renamed there; 200..299 missing from it.
    for (Record server : savedInTheAccount(100, 200)) {
        server.encryptedValues().set("name", std::string("Renamed in the account"));
        server.encryptedValues().set("updatedAt", StoreTest::date(10'000));
        sent.failedRecordSaves.push_back(
            {server, CloudError(CloudError::Code::serverRecordChanged, "changed", server)});
    }
    for (int i = 200; i < 300; ++i) {
        Record record = *a.store->record(recordID(i));
        sent.failedRecordSaves.push_back({record, CloudError(CloudError::Code::unknownItem)});
    }

    const std::vector<CloudError> errors = a.manager->handleSentRecordZoneChanges(sent);

    EXPECT_EQ(errors.size(), 200U);
    EXPECT_EQ(a.counts.changes, 1);
    EXPECT_EQ(a.counts.saves, 1);
    EXPECT_EQ(a.store->userData().zerezozu("D150")->name(), "Renamed in the account");
    EXPECT_FALSE(a.store->userData().zerezozu("D250")->recordData());
    EXPECT_EQ(a.engine().state().pendingRecordZoneChanges().size(), 200U)
        << "each conflict and each missing record is sent again";
}

TEST_F(SyncBatchTest, ASecondDeviceCatchesUpInOneChangePerFetchedPage) {
    Device b(cloud.folder.path() / "b", cloud.accounts.root(), scheduler, clock);
    b.setup();
    b.sync(); // signed in, with nothing to fetch yet
    fill(250);
    a.manager->uploadAllData();
    a.sync();
    b.counts = {};

    b.sync();

    EXPECT_EQ(b.store->userData().zerezozuList().size(), 250U);
    const int pages = (250 + int(Platform::Cloud::SyncEngine::fetchBatchSize) - 1) /
                      int(Platform::Cloud::SyncEngine::fetchBatchSize);
    EXPECT_EQ(b.counts.saves, pages) << "one change per page of fetched records, not per record";
}

TEST_F(SyncBatchTest, ASendThatFailedInAnEarlyBatchFailsWhateverTheLaterBatchesDid) {
    fill(150);
    a.manager->uploadAllData();
    a.sync();
    ASSERT_EQ(a.manager->sendStatus().kind(), SyncManager::SyncStatus::Kind::success);
    // Another device's edit of D0: the copy here is behind the account's.
    savedInTheAccount(0, 1);
    std::vector<Platform::Cloud::RecordID> all;
    for (int i = 0; i < 150; ++i) {
        all.push_back(recordID(i));
    }
    a.manager->queueSavedRecordIDs(all);

    CloudTestSupport::drive(a.engine().sendChanges(), scheduler); // D0 in the first batch

    EXPECT_EQ(a.manager->sendStatus().kind(), SyncManager::SyncStatus::Kind::failed);
    EXPECT_EQ(a.manager->sendErrors()->size(), 1U);
}

TEST_F(SyncBatchTest, ALargeStoreTakesTheConfirmationsOfASendTogether) {
    const int count = int(SyncManager::holdBackRecordCount);
    fill(count);
    a.manager->uploadAllData();
    const int batches = (count + int(Platform::Cloud::RecordZoneChangeBatch::maximumSize) - 1) /
                        int(Platform::Cloud::RecordZoneChangeBatch::maximumSize);

    a.sync();

    EXPECT_FALSE(a.hasPendingChanges());
    EXPECT_LT(a.counts.saves, batches) << "fewer store changes than reports of the engine";
    for (const Zerezozu &zerezozu : a.store->userData().zerezozuList()) {
        ASSERT_TRUE(zerezozu.recordData()) << zerezozu.id() << " took its system fields";
    }
    // A restart from the state stored last sends nothing again.
    const auto stored = a.manager->savedState().engineState();
    ASSERT_TRUE(stored);
    EXPECT_EQ(
        Platform::Cloud::SyncEngineState::fromSerialization(*stored).pendingRecordZoneChangeCount(),
        0U);
}

TEST_F(SyncBatchTest, AStateReportedWhileConfirmationsAreHeldIsStoredOnlyOnceTheStoreHasThem) {
    fill(int(SyncManager::holdBackRecordCount));
    const std::optional<ZerezozuCore::Json> before = a.manager->savedState().engineState();
    Events::SentRecordZoneChanges sent;
    sent.savedRecords = savedInTheAccount(0, 100);
    a.manager->handleEvent(sent, a.engine());
    ASSERT_EQ(a.counts.changes, 0) << "a large store holds the confirmations back";

    // The engine no longer names the confirmed changes: stored now, a kill before the store took
    // them would leave the decisions without their system fields for good.
    const ZerezozuCore::Json reported = a.engine().state().serialization();
    a.manager->handleEvent(Events::StateUpdate{reported, a.engine().state().generation()},
                           a.engine());
    EXPECT_EQ(a.counts.changes, 0) << "a state update applies nothing";
    EXPECT_EQ(a.manager->savedState().engineState(), before);

    a.manager->handleEvent(Events::DidSendChanges{}, a.engine());
    EXPECT_EQ(a.counts.changes, 1);
    EXPECT_TRUE(a.store->userData().zerezozu("D0")->recordData());
    EXPECT_EQ(a.manager->savedState().engineState(), std::optional<ZerezozuCore::Json>(reported));
}

// A large store holds the confirmations back for at least twice as long as its last write took,
// and for holdBackTime when that is shorter: a long send writes the store file at most half the
// time. Confirmations come every 10 ms; time moves on both clocks alike, so the spacing shows
// whichever the sync manager measures it by.
TEST(SyncHoldBackTest, HeldConfirmationsAreAppliedTwiceTheStoresLastWriteTimeApart) {
    using namespace std::chrono_literals;
    constexpr auto step = 10ms;
    struct Case {
        std::chrono::milliseconds writeTime;
        std::chrono::milliseconds spacing;
    };
    for (const Case &test : {Case{0ms, HeldCloudWork::holdBackTime},
                             Case{400ms, HeldCloudWork::holdBackTimePerWriteTime * 400ms}}) {
        SCOPED_TRACE("a last write of " + std::to_string(test.writeTime.count()) + " ms");
        TemporaryStorage storage;
        ZerezozuCore::VirtualScheduler scheduler;
        SyncTest::Cloud cloud;
        const std::filesystem::path cloudRoot = cloud.accounts.root();
        SyncManager manager(
            *Platform::UserDefaults::suite("sync-test-hold-back"),
            [&cloudRoot, &scheduler](std::optional<ZerezozuCore::Json> state,
                                     Platform::Cloud::SyncEngineDelegate &delegate) {
                return SyncTest::engine(cloudRoot, std::move(state), delegate, scheduler);
            });
        TimedStore store(scheduler);
        store.writeTime = test.writeTime;
        manager.setup(&store, true);

        const auto started = std::chrono::steady_clock::now();
        const ZerezozuCore::Scheduler::TimePoint virtualStart = scheduler.now();
        for (int sent = 0; store.changes.size() < 2 && sent < 1000; ++sent) {
            Events::SentRecordZoneChanges confirmations;
            for (int i = 0; i < 10; ++i) {
                confirmations.savedRecords.push_back(
                    CloudTestSupport::record("R" + std::to_string(sent) + "-" + std::to_string(i)));
            }
            manager.handleEvent(confirmations, *manager.syncEngine());
            std::this_thread::sleep_for(step);
            scheduler.advance(step);
        }

        ASSERT_EQ(store.changes.size(), 2U);
        // The first change comes a window after the first confirmation was held, the second a
        // window after the next one.
        EXPECT_GE(store.changes[0].at - started, test.spacing);
        EXPECT_GE(store.changes[1].at - store.changes[0].at, test.spacing);
        // No later than the first confirmation after the window: time on the scheduler runs no
        // faster than the wall clock, and only by the steps.
        EXPECT_LE(store.changes[0].virtualAt - virtualStart, test.spacing + step);
        EXPECT_LE(store.changes[1].virtualAt - store.changes[0].virtualAt, test.spacing + 2 * step);
    }
}
