#include "Platform/Cloud/CloudAccounts.h"
#include "Platform/Cloud/CloudDatabase.h"
#include "Platform/Cloud/SyncEngine.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Managers/History/HistoryCloudMirror.h"
#include "Zerezozu/Domain/Managers/History/HistoryCloudRecords.h"
#include "Zerezozu/Domain/Managers/History/HistoryContext.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/HistoryListModel.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Platform/Cloud/CloudTestSupport.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Store/StoreTestSupport.h"
#include "tests/Zerezozu/Domain/Store/SyncTestSupport.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

using Platform::Cloud::CloudError;

namespace {

// One installation's result history: its own store file and defaults, mirrored (or not)
// through the shared cloud root by an engine in virtual time. A launch builds the storage and
// the mirror afresh, as the app does; a quit drops both without waiting for anything.
class HistoryDevice {
public:
    HistoryDevice(const std::filesystem::path &home, std::filesystem::path cloudRoot,
                  ZerezozuCore::VirtualScheduler &scheduler)
        : m_storeFile(home / "Library" / "Application Support" / "default.store")
        , m_cloudRoot(std::move(cloudRoot))
        , m_scheduler(scheduler)
        , m_defaults(*Platform::UserDefaults::suite("history-test-" + home.filename().string())) {}

    void launch(bool syncEnabled = true, bool automaticallySync = false) {
        quit();
        storage = std::make_unique<StorageManager>(m_storeFile);
        storage->setup(syncEnabled);
        mirror = std::make_unique<HistoryCloudMirror>(
            m_defaults, [this, automaticallySync](std::optional<ZerezozuCore::Json> state,
                                                  Platform::Cloud::SyncEngineDelegate &delegate) {
                return std::make_unique<Platform::Cloud::SyncEngine>(
                    Platform::Cloud::SyncEngine::Configuration{
                        .cloudRoot = m_cloudRoot,
                        .stateSerialization = std::move(state),
                        .delegate = &delegate,
                        .automaticallySync = automaticallySync,
                        .scheduler = &m_scheduler,
                    });
            });
        mirror->setup(storage->modelContainer());
    }

    void quit() {
        mirror.reset();
        storage.reset();
    }

    void sync() { CloudTestSupport::drive(mirror->performSync(), m_scheduler); }

    HistoryContext &context() { return *storage->modelContext(); }
    std::vector<HistoryCloudChange> unsent() { return context().unsentCloudChanges(); }

    template<class History>
    std::vector<std::string> ids() {
        std::vector<std::string> found;
        for (const History &record : context().fetch<History>()) {
            found.push_back(record.id());
        }
        return found;
    }

    std::unique_ptr<StorageManager> storage;
    std::unique_ptr<HistoryCloudMirror> mirror;

private:
    std::filesystem::path m_storeFile;
    std::filesystem::path m_cloudRoot;
    ZerezozuCore::VirtualScheduler &m_scheduler;
    Platform::UserDefaults m_defaults;
};

class HistoryCloudMirrorTest : public ::testing::Test {
protected:
    HistoryDevice &device(const std::string &name) {
        auto &made = devices[name];
        if (!made) {
            made = std::make_unique<HistoryDevice>(cloud.folder.path() / name,
                                                   cloud.accounts.root(), scheduler);
        }
        return *made;
    }

    // The records of the account's history zone, by record name.
    std::vector<std::string> cloudRecordNames() {
        Platform::Cloud::CloudDatabase database = cloud.database();
        if (!database.hasZone(HistoryCloudRecords::zoneID())) {
            return {};
        }
        std::vector<std::string> names;
        for (const auto &record :
             database.zoneChanges(HistoryCloudRecords::zoneID(), 0, 1000).modifications) {
            names.push_back(record.recordID().recordName);
        }
        return names;
    }

    static WheelHistory spin(std::string result, std::optional<std::string> icon = "🍜") {
        return WheelHistory({.zerezozuID = "D1",
                             .result = std::move(result),
                             .zerezozuName = "Lunch",
                             .icon = icon});
    }

    TemporaryStorage storage;
    ZerezozuCore::VirtualScheduler scheduler;
    SyncTest::Cloud cloud;
    std::map<std::string, std::unique_ptr<HistoryDevice>> devices;
};

} // namespace

TEST_F(HistoryCloudMirrorTest, AResultOnOneDeviceAppearsInTheOthersListAndDeletionsComeBack) {
    HistoryDevice &a = device("a");
    HistoryDevice &b = device("b");
    a.launch();
    b.launch();
    HistoryListModel numbersOnB(*b.storage);
    numbersOnB.setKind("number");
    HistoryListModel wheelOnB(*b.storage);
    wheelOnB.setZerezozuID("D1");

    const WheelHistory noodles = spin("Noodles");
    const WheelHistory withoutIcon = spin("Rice", std::nullopt);
    const NumberHistory numbers("7, 42, 3");
    const CoinHistory coin(CoinType::rome, CoinSide::tails);
    a.storage->insertAndSave(noodles);
    a.storage->insertAndSave(withoutIcon);
    a.storage->insertAndSave(numbers);
    a.storage->insertAndSave(coin);
    a.sync();
    b.sync();

    // Every field arrives as it was stored, and the lists over the context show the records.
    ASSERT_EQ(wheelOnB.count(), 2);
    ASSERT_EQ(numbersOnB.count(), 1);
    const std::optional<WheelHistory> arrived = b.context().record<WheelHistory>(noodles.id());
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->createdAt(), noodles.createdAt());
    EXPECT_EQ(arrived->updatedAt(), noodles.updatedAt());
    EXPECT_EQ(arrived->zerezozuID(), "D1");
    EXPECT_EQ(arrived->result(), "Noodles");
    EXPECT_EQ(arrived->zerezozuName(), "Lunch");
    EXPECT_EQ(arrived->icon(), std::optional<std::string>("🍜"));
    EXPECT_EQ(b.context().record<WheelHistory>(withoutIcon.id())->icon(), std::nullopt);
    EXPECT_EQ(b.context().record<NumberHistory>(numbers.id())->result(), "7, 42, 3");
    const std::optional<CoinHistory> flipped = b.context().record<CoinHistory>(coin.id());
    ASSERT_TRUE(flipped);
    EXPECT_EQ(flipped->coinType(), CoinType::rome);
    EXPECT_EQ(flipped->result(), CoinSide::tails);
    EXPECT_TRUE(a.unsent().empty()) << "confirmed changes leave the outbox";
    EXPECT_TRUE(b.unsent().empty()) << "what arrived is not sent back";

    // One record deleted on b, the wheel's list cleared there: both go on a.
    numbersOnB.remove(0);
    wheelOnB.clearAll();
    EXPECT_EQ(wheelOnB.count(), 0);
    b.sync();
    a.sync();
    EXPECT_TRUE(a.ids<WheelHistory>().empty());
    EXPECT_TRUE(a.ids<NumberHistory>().empty());
    EXPECT_EQ(a.ids<CoinHistory>(), std::vector<std::string>{coin.id()});
    EXPECT_EQ(cloudRecordNames(), std::vector<std::string>{coin.id()});
    EXPECT_TRUE(a.unsent().empty());
    EXPECT_TRUE(b.unsent().empty());
}

TEST_F(HistoryCloudMirrorTest, WhileBothRunAResultReachesTheOtherDeviceByItself) {
    HistoryDevice &a = device("a");
    HistoryDevice &b = device("b");
    a.launch(true, true);
    b.launch(true, true);
    HistoryListModel coinsOnB(*b.storage);
    coinsOnB.setKind("coin");
    CloudTestSupport::elapse(scheduler, std::chrono::seconds(3));

    a.storage->insertAndSave(CoinHistory(CoinType::panda, CoinSide::heads));
    // The engine sends shortly after a change and the other one polls: seconds, not a sync.
    CloudTestSupport::elapse(scheduler, std::chrono::seconds(5));
    EXPECT_EQ(coinsOnB.count(), 1);

    b.storage->remove(b.context().fetch<CoinHistory>().front());
    CloudTestSupport::elapse(scheduler, std::chrono::seconds(5));
    EXPECT_TRUE(a.ids<CoinHistory>().empty());
    a.quit();
    b.quit();
}

TEST_F(HistoryCloudMirrorTest, WithSyncOffAtStartUpNothingIsMirroredUntilALaunchWithItOn) {
    HistoryDevice &a = device("a");
    HistoryDevice &b = device("b");
    a.launch(false);
    b.launch();
    EXPECT_FALSE(a.mirror->isEnabled());
    const NumberHistory whileOff("5");
    a.storage->insertAndSave(whileOff);
    b.storage->insertAndSave(NumberHistory("9"));
    b.sync();
    CloudTestSupport::elapse(scheduler, std::chrono::seconds(10));
    EXPECT_EQ(a.ids<NumberHistory>().size(), 1U) << "nothing arrives while off";
    EXPECT_EQ(cloudRecordNames().size(), 1U) << "nothing leaves while off";

    // The switch takes effect at the next launch: what was recorded meanwhile goes up then.
    a.launch(true);
    a.sync();
    b.sync();
    EXPECT_EQ(a.ids<NumberHistory>().size(), 2U);
    EXPECT_EQ(b.ids<NumberHistory>().size(), 2U);
    EXPECT_NE(b.context().record<NumberHistory>(whileOff.id()), std::nullopt);
}

TEST_F(HistoryCloudMirrorTest, ARestartSendsWhatWasNotSentBeforeTheQuit) {
    HistoryDevice &a = device("a");
    HistoryDevice &b = device("b");
    a.launch();
    b.launch();
    const WheelHistory kept = spin("Kept");
    const WheelHistory deleted = spin("Deleted");
    a.storage->insertAndSave(kept);
    a.storage->insertAndSave(deleted);
    a.sync();
    b.sync();
    ASSERT_EQ(b.ids<WheelHistory>().size(), 2U);

    // A result and a deletion, then a quit before the engine ran at all (not even to report
    // its state).
    const WheelHistory unsentResult = spin("Unsent");
    a.storage->insertAndSave(unsentResult);
    a.storage->remove(deleted);
    a.quit();
    a.launch();
    EXPECT_EQ(a.unsent().size(), 2U);
    a.sync();
    b.sync();
    EXPECT_EQ(b.ids<WheelHistory>(), (std::vector<std::string>{unsentResult.id(), kept.id()}));

    // A send that fails for a passing reason, then a quit: the change goes at the next launch.
    const WheelHistory offline = spin("Offline");
    a.storage->insertAndSave(offline);
    a.mirror->syncEngine()->setNetworkFailure(CloudError::Code::networkUnavailable);
    a.sync();
    a.quit();
    a.launch();
    a.sync();
    b.sync();
    EXPECT_NE(b.context().record<WheelHistory>(offline.id()), std::nullopt);
    EXPECT_TRUE(a.unsent().empty());
}

TEST_F(HistoryCloudMirrorTest, ARecordTheCloudHasAlreadyIsConfirmedAndNotDuplicated) {
    // As after a quit between the cloud's save and its confirmation, or an upload to an account
    // that holds the records already.
    HistoryDevice &a = device("a");
    HistoryDevice &b = device("b");
    a.launch();
    b.launch();
    a.storage->insertAndSave(NumberHistory("1"));
    a.sync();
    a.context().markAllUnsent();
    a.launch();
    a.sync();
    b.sync();
    EXPECT_TRUE(a.unsent().empty());
    EXPECT_EQ(cloudRecordNames().size(), 1U);
    EXPECT_EQ(b.ids<NumberHistory>().size(), 1U);
    EXPECT_EQ(a.ids<NumberHistory>().size(), 1U);
}

TEST_F(HistoryCloudMirrorTest, TheFirstMirroringLaunchUploadsAStoreThatHadNoOutbox) {
    HistoryDevice &a = device("a");
    HistoryDevice &b = device("b");
    a.launch(false);
    const CoinHistory older(CoinType::chip, CoinSide::heads);
    a.storage->insertAndSave(older);
    a.quit();
    // A store written before changes were noted for the cloud.
    const std::filesystem::path file =
        cloud.folder.path() / "a" / "Library" / "Application Support" / "default.store";
    sqlite3 *database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, "DROP TABLE CloudOutbox", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);

    a.launch();
    EXPECT_FALSE(a.mirror->needsFullUpload().get());
    b.launch();
    a.sync();
    b.sync();
    EXPECT_EQ(b.ids<CoinHistory>(), std::vector<std::string>{older.id()});
}

TEST_F(HistoryCloudMirrorTest, TheHistoryZoneDeletedInTheAccountRemovesTheLocalHistory) {
    HistoryDevice &a = device("a");
    a.launch();
    a.storage->insertAndSave(NumberHistory("3"));
    a.sync();
    a.sync(); // has fetched what it sent: a device hears of a zone's deletion once it knew it
    cloud.database().deleteZone(HistoryCloudRecords::zoneID(), true);
    a.sync();
    EXPECT_TRUE(a.ids<NumberHistory>().empty());
    EXPECT_TRUE(a.unsent().empty());
}

TEST_F(HistoryCloudMirrorTest, ADeletionIsNotUndoneByAFetchOrByASaveThatWasNotConfirmed) {
    HistoryDevice &a = device("a");
    HistoryDevice &b = device("b");
    a.launch();
    b.launch();
    const NumberHistory first("1");
    const NumberHistory second("2");
    a.storage->insertAndSave(first);
    a.storage->insertAndSave(second);
    a.sync();
    b.sync();

    // Deleted on b, unsent, when b fetches everything again (its engine state lost): the record
    // stays deleted there, and the deletion reaches a.
    b.storage->remove(*b.context().record<NumberHistory>(first.id()));
    b.mirror->stateSerialization().set(std::nullopt);
    b.launch();
    b.sync();
    EXPECT_EQ(b.ids<NumberHistory>(), std::vector<std::string>{second.id()});
    a.sync();
    EXPECT_EQ(a.ids<NumberHistory>(), std::vector<std::string>{second.id()});

    // a holds an unconfirmed save of a record that b deletes: the deletion wins on a too, and
    // the save is not sent again.
    a.context().markAllUnsent();
    b.storage->remove(*b.context().record<NumberHistory>(second.id()));
    b.sync();
    a.sync();
    EXPECT_TRUE(a.ids<NumberHistory>().empty());
    EXPECT_TRUE(a.unsent().empty());
    EXPECT_TRUE(cloudRecordNames().empty());
}

TEST_F(HistoryCloudMirrorTest, TheDecisionsAndTheHistoryShareTheAccountWithoutMixing) {
    SyncTest::SharedClock clock;
    SyncTest::Device decisionsOnA(cloud.folder.path() / "a", cloud.accounts.root(), scheduler,
                                  clock);
    HistoryDevice &a = device("a");
    HistoryDevice &b = device("b");
    decisionsOnA.setup();
    a.launch();
    b.launch();
    decisionsOnA.store->save(StoreTest::decision("D1"));
    a.storage->insertAndSave(spin("Noodles"));
    decisionsOnA.sync();
    a.sync();
    decisionsOnA.sync();
    b.sync();

    EXPECT_EQ(decisionsOnA.store->userData().zerezozuList().size(), 1U);
    EXPECT_EQ(b.ids<WheelHistory>().size(), 1U);
    EXPECT_EQ(cloudRecordNames().size(), 1U) << "the history zone holds the history only";
    // Deleting the decision leaves its results, here and in the cloud.
    decisionsOnA.store->dispatch(ZerezozuStoreAction::removeZerezozu("D1"));
    decisionsOnA.sync();
    b.sync();
    EXPECT_EQ(b.ids<WheelHistory>().size(), 1U);
    EXPECT_EQ(cloudRecordNames().size(), 1U);
}
