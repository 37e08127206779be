#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Platform/UserActivities/RecordingUserActivityCenter.h"
#include "Platform/Watch/RecordingWatchSession.h"
#include "Platform/Widgets/RecordingWidgetCenter.h"
#include "Zerezozu/Domain/Managers/WatchZerezozuStoreSyncAdapter.h"
#include "Zerezozu/Domain/Managers/WatchZerezozuSyncManager.h"
#include "Zerezozu/Domain/Store/LiveZerezozuStoreCloudSync.h"
#include "Zerezozu/Domain/Store/LiveZerezozuStoreWidgetReloader.h"
#include "Zerezozu/Domain/Store/NSUserActivityZerezozuStoreDeleter.h"
#include "Zerezozu/Domain/Store/SyncManager.h"
#include "ZerezozuCore/SortType.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "ZerezozuCore/WatchZerezozuSyncSnapshot.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Managers/GrowthTestSupport.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using GrowthTestSupport::RecordedLog;
using Platform::Cloud::RecordID;
using ZerezozuCore::SortOrder;
using ZerezozuCore::SortType;
using ZerezozuCore::UserData;
using ZerezozuCore::WatchZerezozuSyncSnapshot;

namespace {

// Puts the default system version back after a test that changed it.
struct ScopedSystemVersion {
    explicit ScopedSystemVersion(Platform::SystemVersion version) {
        Platform::PlatformInfo::setSystemVersion(version);
    }
    ~ScopedSystemVersion() { Platform::PlatformInfo::setSystemVersion(std::nullopt); }
};

} // namespace

TEST(LiveZerezozuStoreCloudSyncTest, HandsTheIdsToTheSyncManagerOnSystemsWithASyncEngine) {
    const TemporaryStorage storage;
    SyncManager manager;
    LiveZerezozuStoreCloudSync cloudSync(manager);
    const std::vector<RecordID> ids{
        RecordID{.recordName = "A", .zoneID = {.zoneName = "Zerezozu"}}};
    struct Case {
        Platform::SystemVersion system;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{17, 0, 0},
         {"[info] [SyncManager] Sync is disabled, skipping queue changes",
          "[info] [SyncManager] Sync is disabled, skipping queue deletions"}},
        {{16, 4, 0}, {}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.system.major);
        const ScopedSystemVersion system(testCase.system);
        const RecordedLog log;
        cloudSync.queueSavedRecordIDs(ids);
        cloudSync.queueDeletedRecordIDs(ids);
        EXPECT_EQ(log.linesContaining("[SyncManager]"), testCase.expected);
    }
}

TEST(NSUserActivityZerezozuStoreDeleterTest, DeletesTheDecisionsActivitiesAndLogsWhenCalledBack) {
    const auto center = std::make_shared<Platform::UserActivities::RecordingUserActivityCenter>();
    center->save({.activityType = "open", .persistentIdentifier = "A", .title = "Lunch"});
    NSUserActivityZerezozuStoreDeleter deleter(center);
    const RecordedLog log;

    deleter.deleteUserActivities("A");
    deleter.deleteUserActivities("never-saved");
    EXPECT_EQ(center->deletionRequests(),
              (std::vector<std::vector<std::string>>{{"A"}, {"never-saved"}}));
    EXPECT_TRUE(center->savedActivities().empty());
    EXPECT_TRUE(log.linesContaining("User activity deleted").empty()) << "not before the callback";

    center->completeDeletions();
    EXPECT_EQ(log.linesContaining("User activity deleted"),
              (std::vector<std::string>{
                  "[info] [ZerezozuStoreEffectExecuting] User activity deleted: A",
                  "[info] [ZerezozuStoreEffectExecuting] User activity deleted: never-saved"}));
}

TEST(WatchZerezozuStoreSyncAdapterTest, SendsTheNewDataWithTheLatestListOrderAfterTheDebounce) {
    ZerezozuCore::VirtualScheduler scheduler;
    const auto session = std::make_shared<Platform::Watch::RecordingWatchSession>();
    WatchZerezozuSyncManager manager(session, scheduler);
    manager.update(WatchZerezozuSyncSnapshot(UserData(), SortType::name(SortOrder::reverse)),
                   false);
    session->completeActivation();
    scheduler.runUntilIdle();
    const std::size_t sentBefore = session->contexts().size();

    UserData changed;
    changed.setSelectedZerezozuID("A");
    const auto shared = std::make_shared<const UserData>(std::move(changed));
    WatchZerezozuStoreSyncAdapter adapter(manager);
    adapter.update(shared);

    // The store's own data, not a copy of it.
    EXPECT_EQ(manager.latestSnapshot().sharedUserData(), shared);
    EXPECT_EQ(manager.latestSnapshot().userData().selectedZerezozuID(), "A");
    EXPECT_EQ(manager.latestSnapshot().wheelSortBy(), SortType::name(SortOrder::reverse));
    EXPECT_TRUE(manager.hasPendingSend());
    scheduler.advance(499ms);
    EXPECT_EQ(session->contexts().size(), sentBefore);
    scheduler.advance(1ms);
    ASSERT_EQ(session->contexts().size(), sentBefore + 1);
    const auto sent = WatchZerezozuSyncSnapshot::fromPayload(session->contexts().back());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->userData().selectedZerezozuID(), "A");
    EXPECT_EQ(sent->wheelSortBy(), SortType::name(SortOrder::reverse));
}

TEST(LiveZerezozuStoreWidgetReloaderTest, AsksTheWidgetCentreToReloadEveryTimeline) {
    const auto widgets = std::make_shared<Platform::Widgets::RecordingWidgetCenter>();
    LiveZerezozuStoreWidgetReloader reloader(widgets);
    reloader.reloadAllTimelines();
    reloader.reloadAllTimelines();
    EXPECT_EQ(widgets->reloadCount(), 2U);
}
