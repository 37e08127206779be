#include "Platform/Cloud/RecordID.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Store/PersistedRecordID.h"
#include "Zerezozu/Domain/Store/SyncManager.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/JsonCoding.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Managers/GrowthTestSupport.h"

#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

using GrowthTestSupport::RecordedLog;
using Platform::DefaultsValue;
using Platform::UserDefaults;
using Platform::Cloud::RecordID;
using ZerezozuCore::Date;
using SyncStatus = SyncManager::SyncStatus;

namespace {

RecordID record(const std::string &name) {
    return RecordID{.recordName = name, .zoneID = {.zoneName = "Zerezozu"}};
}

DefaultsValue storedBytes(std::string_view json) {
    return DefaultsValue(DefaultsValue::Bytes(json.begin(), json.end()));
}

std::optional<std::string> storedText(std::string_view storageKey) {
    const auto bytes = UserDefaults::standard().data(storageKey);
    return bytes ? std::optional<std::string>(std::string(bytes->begin(), bytes->end()))
                 : std::nullopt;
}

class SyncManagerTest : public ::testing::Test {
protected:
    std::vector<std::string> managerLines() const { return log.linesContaining("[SyncManager]"); }

    TemporaryStorage storage;
    RecordedLog log;
};

} // namespace

TEST_F(SyncManagerTest, WithSyncSwitchedOffEveryRequestOnlyLogsThatSyncIsDisabled) {
    SyncManager manager(UserDefaults::standard(),
                        [](auto, auto &) -> std::unique_ptr<Platform::Cloud::SyncEngine> {
                            ADD_FAILURE() << "no engine is made while sync is off";
                            return nullptr;
                        });
    manager.setup(nullptr, false);
    manager.queueSavedRecordIDs({record("A"), record("B"), record("C")});
    manager.queueDeletedRecordIDs({record("D")});
    manager.sync();

    EXPECT_EQ(managerLines(), (std::vector<std::string>{
                                  "[info] [SyncManager] Setting up, isSyncEnabled: false",
                                  "[info] [SyncManager] Sync is disabled, skipping queue changes",
                                  "[info] [SyncManager] Sync is disabled, skipping queue deletions",
                                  "[info] [SyncManager] Sync is disabled, skipping sync",
                              }));
    EXPECT_EQ(manager.syncStatus().kind(), SyncStatus::Kind::idle);
    EXPECT_FALSE(manager.isEnabled());
    EXPECT_TRUE(UserDefaults::standard().keys().empty()) << "nothing of the ids was kept";
}

TEST_F(SyncManagerTest, PersistedValuesThatAreMissingOrUnreadableGiveTheirDefaults) {
    SyncManager manager;
    EXPECT_EQ(manager.savedState().engineState(), std::nullopt);
    EXPECT_TRUE(manager.savedState().needsFullUpload());
    EXPECT_TRUE(manager.savedState().lastSentRecordIDs().empty());

    UserDefaults defaults = UserDefaults::standard();
    ASSERT_TRUE(defaults.set(SyncManager::needsFullUploadKey, storedBytes("\"no\"")));
    ASSERT_TRUE(
        defaults.set(SyncManager::lastSentRecordIDsKey, storedBytes(R"([{"recordName":"A"}])")));
    // Read when the manager is made.
    const SyncManager next;
    EXPECT_TRUE(next.savedState().needsFullUpload());
    EXPECT_TRUE(next.savedState().lastSentRecordIDs().empty());
    EXPECT_EQ(log.linesContaining("storage_decode_failed").size(), 2U);
}

TEST_F(SyncManagerTest, ResettingForgetsTheEngineStateAndAsksForAFullUpload) {
    SyncManager manager;
    manager.savedState().setEngineState(ZerezozuCore::Json{{"changeToken", "abc"}});
    manager.savedState().setNeedsFullUpload(false);
    const std::vector<PersistedRecordID> sent{PersistedRecordID(record("A"))};
    manager.savedState().setLastSentRecordIDs(sent);

    manager.resetSyncState();

    EXPECT_EQ(manager.savedState().engineState(), std::nullopt);
    EXPECT_EQ(storedText(SyncManager::stateSerializationKey), "null");
    EXPECT_EQ(storedText(SyncManager::needsFullUploadKey), "true");
    EXPECT_EQ(manager.savedState().lastSentRecordIDs(), sent) << "the last send is kept";
    EXPECT_EQ(manager.syncStatus().kind(), SyncStatus::Kind::idle);
    EXPECT_EQ(managerLines(), (std::vector<std::string>{
                                  "[info] [SyncManager] Resetting sync manager",
                                  "[info] [SyncManager] Sync status updated to idle",
                                  "[info] [SyncManager] Sync status updated to idle",
                                  "[info] [SyncManager] Marked to upload all data",
                              }));
}

TEST(SyncStatusTest, TheOverallStatusFollowsTheFirstRuleThatApplies) {
    const Date now = Date::fromTimeIntervalSinceReferenceDate(700'000'000);
    const Date earlier = Date::fromTimeIntervalSinceReferenceDate(600'000'000);
    const SyncStatus idle = SyncStatus::idle();
    const SyncStatus syncing = SyncStatus::syncing();
    const SyncStatus succeeded = SyncStatus::success(earlier);
    const SyncStatus fetchFailed =
        SyncStatus::failed(std::make_exception_ptr(std::runtime_error("fetch broke")));
    const SyncStatus sendFailed =
        SyncStatus::failed(std::make_exception_ptr(std::runtime_error("send broke")));
    const std::string atNow = "success(" + now.description() + ")";
    struct Case {
        const SyncStatus &fetch;
        const SyncStatus &send;
        std::string expected;
    };
    const Case cases[] = {
        {fetchFailed, syncing, "syncing"},
        {idle, syncing, "syncing"},
        {idle, idle, "idle"},
        {syncing, idle, "syncing"},
        {syncing, sendFailed, "syncing"},
        {fetchFailed, succeeded, "failed(fetch broke)"},
        {fetchFailed, sendFailed, "failed(fetch broke)"},
        {succeeded, sendFailed, "failed(send broke)"},
        {idle, sendFailed, "failed(send broke)"},
        {succeeded, idle, atNow},
        {idle, succeeded, atNow},
        {succeeded, succeeded, atNow},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.fetch.description() + " / " + testCase.send.description());
        EXPECT_EQ(SyncStatus::combining(testCase.fetch, testCase.send, now).description(),
                  testCase.expected);
    }
}

TEST(SyncStatusTest, AFailureKeepsItsErrorAndPrintsItsDescription) {
    const auto error = std::make_exception_ptr(std::runtime_error("offline"));
    const SyncStatus failed = SyncStatus::failed(error);
    EXPECT_EQ(failed.error(), error);
    EXPECT_EQ(failed.description(), "failed(offline)");
    EXPECT_EQ(SyncStatus::failed(nullptr).description(), "failed(unknown error)");
}

TEST(PersistedRecordIDTest, IsCodedWithItsThreeKeysAndStandsForARecordID) {
    const RecordID id = record("3F2504E0-4F89-41D3-9A0C-0305E82C3301");
    const PersistedRecordID persisted(id);
    EXPECT_EQ(ZerezozuCore::JsonEncoder().encode(persisted),
              R"({"recordName":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","zoneName":"Zerezozu",)"
              R"("ownerName":"__defaultOwner__"})");
    EXPECT_EQ(persisted.recordID(), id);
    EXPECT_EQ(ZerezozuCore::JsonDecoder().decode<PersistedRecordID>(
                  ZerezozuCore::JsonEncoder().encode(persisted)),
              persisted);
    EXPECT_THROW(ZerezozuCore::JsonDecoder().decode<PersistedRecordID>(
                     R"({"recordName":"A","zoneName":"Zerezozu"})"),
                 ZerezozuCore::DecodingError);
}

TEST(PersistedRecordIDTest, EqualityAndHashingUseAllThreeFields) {
    const PersistedRecordID id("A", "Zerezozu", "me");
    const std::unordered_set<PersistedRecordID> ids{
        id, PersistedRecordID("A", "Zerezozu", "me"), PersistedRecordID("B", "Zerezozu", "me"),
        PersistedRecordID("A", "Other", "me"), PersistedRecordID("A", "Zerezozu", "you")};
    EXPECT_EQ(ids.size(), 4U);
    EXPECT_EQ(std::hash<PersistedRecordID>{}(id),
              std::hash<PersistedRecordID>{}(PersistedRecordID("A", "Zerezozu", "me")));
}
