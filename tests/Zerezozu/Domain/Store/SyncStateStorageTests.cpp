// The order in which sync's saved state and the store file reach the disk, seen from the store's
// writer at the moment each store write ends: the state never claims records the store file does
// not hold yet, and it always names the changes the store file holds that are still to be sent.
#include "Platform/Cloud/SyncEngineState.h"
#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Domain/Store/SyncStateStorage.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Platform/Cloud/CloudTestSupport.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Store/StoreTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>

using Platform::Cloud::PendingRecordZoneChange;
using Platform::Cloud::SyncEngineState;
using ZerezozuCore::Json;
namespace fs = std::filesystem;

namespace {

class SyncStateStorageTest : public ::testing::Test {
protected:
    SyncStateStorageTest() {
        store = std::make_unique<ZerezozuStore>(
            "WheelwiseSession.plist", ZerezozuStoreReducer(),
            std::make_unique<DefaultZerezozuStoreEffectExecutor>(
                DefaultZerezozuStoreEffectExecutor::Dependencies{}),
            ZerezozuStore::Environment{
                .documentsFolder = documents(),
                // Called on the writer once the store file is written, before anything after it.
                .appGroup =
                    [this] {
                        const std::lock_guard lock(mutex);
                        onDiskAtStoreWrites.push_back(storedState());
                        return std::optional<Platform::UserDefaults>();
                    },
                .scheduler = &scheduler,
            });
        saved.attach([this] { return static_cast<LocalStore *>(store.get()); });
    }
    ~SyncStateStorageTest() override { store->waitForPendingWrites(); }

    fs::path documents() const { return storage.homeFolder() / "Documents"; }

    SyncEngineState storedState() const {
        const std::optional<Json> state =
            Storage<std::optional<Json>>(std::string(SyncStateStorage::stateSerializationKey),
                                         std::nullopt, defaults)
                .get();
        return state ? SyncEngineState::fromSerialization(*state) : SyncEngineState();
    }

    // A state as the engine reports it: `token` fetched, `pending` to send.
    static Json reported(std::int64_t token, std::vector<PendingRecordZoneChange> pending = {}) {
        SyncEngineState state;
        state.reset("alice");
        state.setZoneToken("Zerezozu", token);
        state.add(pending);
        return state.serialization();
    }

    std::vector<SyncEngineState> takeStoreWrites() {
        store->waitForPendingWrites();
        const std::lock_guard lock(mutex);
        return std::exchange(onDiskAtStoreWrites, {});
    }

    TemporaryStorage storage;
    Platform::UserDefaults defaults = *Platform::UserDefaults::suite("sync-state-storage-test");
    ZerezozuCore::VirtualScheduler scheduler;
    SyncStateStorage saved{defaults};
    std::unique_ptr<ZerezozuStore> store;
    std::mutex mutex;
    std::vector<SyncEngineState> onDiskAtStoreWrites;
};

PendingRecordZoneChange save(const std::string &name) {
    return PendingRecordZoneChange::saveRecord(CloudTestSupport::recordID(name));
}

} // namespace

TEST_F(SyncStateStorageTest, AStateIsWrittenAfterTheStoreFileThatHoldsWhatItClaims) {
    // Fetched records reach the store, and then the engine reports the page's token.
    store->save(StoreTest::decision("Fetched"), true);
    saved.stateReported(reported(7), 1);
    const std::vector<SyncEngineState> writes = takeStoreWrites();
    ASSERT_EQ(writes.size(), 1U);
    EXPECT_EQ(writes[0].zoneToken("Zerezozu"), 0) << "the token was on disk before the records";
    EXPECT_EQ(storedState().zoneToken("Zerezozu"), 7);
}

TEST_F(SyncStateStorageTest, AChangeQueuedIsOnDiskBeforeTheStoreFileThatHoldsIt) {
    saved.stateReported(reported(3), 0);
    store->waitForPendingWrites();
    // A user's edit: its save is queued, then the store changes.
    saved.queued({save("Edited")}, {}, "alice", 1);
    store->save(StoreTest::decision("Edited"));
    // The engine's report of that change comes later, taken before a second edit.
    saved.queued({save("Second")}, {}, "alice", 2);
    saved.stateReported(reported(3, {save("Edited")}), 1);
    store->save(StoreTest::decision("Second"));

    const std::vector<SyncEngineState> writes = takeStoreWrites();
    ASSERT_FALSE(writes.empty());
    EXPECT_TRUE(writes.back().hasPendingRecordZoneChange(save("Edited")));
    EXPECT_TRUE(writes.back().hasPendingRecordZoneChange(save("Second")));
    EXPECT_EQ(writes.back().zoneToken("Zerezozu"), 3) << "what was fetched stays";
    // The report without the second edit does not drop it either.
    EXPECT_TRUE(storedState().hasPendingRecordZoneChange(save("Second")));
}

TEST_F(SyncStateStorageTest, AStateWaitsForAStoreWriteThatFailedUntilOneIsSaved) {
    // The store file cannot be written while its folder is a file.
    fs::create_directories(documents().parent_path());
    std::ofstream(documents()) << "in the way";
    store->save(StoreTest::decision("Fetched"), true);
    saved.stateReported(reported(9), 1);
    store->waitForPendingWrites();
    EXPECT_EQ(storedState().zoneToken("Zerezozu"), 0);

    fs::remove(documents());
    store->save(StoreTest::decision("Later"));
    store->waitForPendingWrites();
    EXPECT_EQ(storedState().zoneToken("Zerezozu"), 9);
}

TEST_F(SyncStateStorageTest, AFullUploadIsDueUntilAStateThatHoldsItIsWritten) {
    saved.setNeedsFullUpload(false, 5);
    EXPECT_FALSE(saved.needsFullUpload());
    const Storage<bool> stored(std::string(SyncStateStorage::needsFullUploadKey), true, defaults);
    saved.stateReported(reported(0), 4);
    store->waitForPendingWrites();
    EXPECT_TRUE(stored.get()) << "a state taken before the upload's saves";
    saved.stateReported(reported(0, {save("Everything")}), 5);
    store->waitForPendingWrites();
    EXPECT_FALSE(stored.get());
}
