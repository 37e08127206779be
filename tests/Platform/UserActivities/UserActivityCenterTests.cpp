#include "Platform/UserActivities/RecordingUserActivityCenter.h"
#include "Platform/UserActivities/SavedUserActivityRegistry.h"
#include "Platform/UserActivities/UserActivityCenter.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Platform::UserActivities::RecordingUserActivityCenter;
using Platform::UserActivities::SavedUserActivityRegistry;
using Platform::UserActivities::UserActivity;
using Platform::UserActivities::UserActivityCenter;

namespace {

UserActivity opening(const std::string &id, const std::string &title) {
    return {
        .activityType = "com.larkfen.zerezozu.open", .persistentIdentifier = id, .title = title};
}

std::vector<std::string> identifiers(const UserActivityCenter &center) {
    std::vector<std::string> result;
    for (const UserActivity &activity : center.savedActivities()) {
        result.push_back(activity.persistentIdentifier);
    }
    return result;
}

} // namespace

TEST(SavedUserActivityRegistryTest, DeletesEveryActivityOfTheGivenIdentifiersAndCallsBackLater) {
    ZerezozuCore::VirtualScheduler scheduler;
    SavedUserActivityRegistry registry(&scheduler);
    registry.save(opening("A", "Lunch"));
    registry.save(opening("B", "Dinner"));
    registry.save(opening("A", "Lunch again"));
    registry.save(opening("C", "Movie"));

    int completions = 0;
    registry.deleteSavedUserActivities({"A", "C", "unknown"}, [&] { ++completions; });

    EXPECT_EQ(identifiers(registry), (std::vector<std::string>{"B"}));
    EXPECT_EQ(completions, 0) << "the system calls back later, never inside the request";
    scheduler.runUntilIdle();
    EXPECT_EQ(completions, 1);
}

TEST(SavedUserActivityRegistryTest, ADeletionThatMatchesNothingStillCompletes) {
    ZerezozuCore::VirtualScheduler scheduler;
    SavedUserActivityRegistry registry(&scheduler);
    int completions = 0;
    registry.deleteSavedUserActivities({"A"}, [&] { ++completions; });
    registry.deleteSavedUserActivities({"A"}, nullptr);
    scheduler.runUntilIdle();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(registry.savedActivities().empty());
}

TEST(SavedUserActivityRegistryTest, TheSharedCentreIsOneRegistry) {
    EXPECT_EQ(UserActivityCenter::shared(), UserActivityCenter::shared());
    EXPECT_NE(dynamic_cast<SavedUserActivityRegistry *>(UserActivityCenter::shared().get()),
              nullptr);
}

TEST(RecordingUserActivityCenterTest, RecordsRequestsAndHoldsCompletionsUntilTheTestRunsThem) {
    RecordingUserActivityCenter center;
    center.save(opening("A", "Lunch"));
    std::vector<std::string> calledBack;
    center.deleteSavedUserActivities({"A"}, [&] { calledBack.push_back("A"); });
    center.deleteSavedUserActivities({"B"}, [&] { calledBack.push_back("B"); });

    EXPECT_TRUE(center.savedActivities().empty());
    EXPECT_EQ(center.deletionRequests(), (std::vector<std::vector<std::string>>{{"A"}, {"B"}}));
    EXPECT_TRUE(calledBack.empty());
    EXPECT_EQ(center.completeDeletions(), 2U);
    EXPECT_EQ(calledBack, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(center.completeDeletions(), 0U);
}
