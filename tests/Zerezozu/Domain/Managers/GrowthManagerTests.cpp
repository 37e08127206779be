/*
 * Drives a growth manager through tool uses and checks what follows: usage counters, review
 * requests, wheel reminders, log lines and the opened store address. All tests but the last share
 * a fixture whose recording services stand in for the platform and whose clock is virtual, so
 * dates can be compared exactly. A test usually calls setup, records one or more uses, and settles
 * the notification centre before looking at reminders, since those arrive asynchronously. The last
 * test swaps in the desktop centre and reads back the JSON file it leaves.
 */
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Notifications/DesktopNotificationCenter.h"
#include "Platform/Notifications/NotificationCenterState.h"
#include "Platform/Notifications/RecordingNotificationCenter.h"
#include "Platform/Review/RecordingReviewController.h"
#include "Platform/UrlOpener/RecordingUrlOpener.h"
#include "Zerezozu/Domain/Managers/AppStoreSettings.h"
#include "Zerezozu/Domain/Managers/GrowthManager.h"
#include "Zerezozu/Domain/Managers/LocalNotificationManager.h"
#include "Zerezozu/Domain/Store/AppUsageManager.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "tests/Zerezozu/Domain/Managers/GrowthTestSupport.h"
#include "tests/Zerezozu/Domain/Managers/NotificationIdentifiers.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using GrowthTestSupport::RecordedLog;
using GrowthTestSupport::VirtualTime;
using namespace Platform::Notifications;
using ZerezozuCore::Date;

namespace {

// In seconds, so 120 * day is 10,368,000, the exact boundary used in the review cases below.
constexpr double day = 86400;

// Order matters: the list is compared whole with the pending requests, and the last test pairs
// each entry with a delay by index.
const std::vector<std::string> reminderIdentifiers = {
    "provisional.wheelReminder.48h", "provisional.wheelReminder.1w", "provisional.wheelReminder.2w",
    "provisional.wheelReminder.1m",  "provisional.wheelReminder.3m",
};

// Members are built in declaration order and destroyed in reverse, so the home folder, the clock
// and the recorders exist before the managers and outlive them. Keep growth last, since it is
// constructed from usage and notifications.
class GrowthManagerTest : public ::testing::Test {
protected:
    void settle() { GrowthTestSupport::settle(center, time); }

    TemporaryHome home;
    VirtualTime time; // before the centre: its answers reach the main scheduler
    RecordingNotificationCenter center;
    Platform::RecordingReviewController reviewController;
    Platform::RecordingUrlOpener urlOpener;
    std::optional<std::string> build = "57";
    // The lambda reads the member when it is called, so a test can change the running build after
    // construction, as the review cases do with 58.
    AppUsageManager usage{Platform::UserDefaults::standard(), [this] { return build; }};
    LocalNotificationManager notifications;
    GrowthManager growth{usage, notifications};
};

} // namespace

TEST_F(GrowthManagerTest, TheFirstSpinOfAFreshInstallCountsSchedulesRemindersAndAsksForAReview) {
    growth.setup();
    time.advance(30);

    // The spin is counted before the review rule is consulted: with a count still at 0 and no
    // earlier request, the rule would refuse.
    growth.recordToolUse(ToolType::wheel);
    settle();

    EXPECT_EQ(usage.wheelSpinCount.get(), 1);
    EXPECT_EQ(identifiers(center.pendingRequests()), reminderIdentifiers);
    EXPECT_EQ(reviewController.grantedCount(), 1);
    EXPECT_EQ(usage.reviewRequestCount.get(), 1);
    EXPECT_EQ(usage.lastReviewRequestBuild.get(), 57);
    // Holds because settling runs the pending work without moving the virtual clock past the
    // moment of the spin.
    EXPECT_EQ(usage.lastReviewRequestDate.get(), time.now());
}

TEST_F(GrowthManagerTest, EachToolCountsItsOwnUsesAndOnlyTheWheelTouchesReminders) {
    growth.setup();
    // Setup itself talks to the centre. Its calls must finish before they are cleared, or a late
    // one would be taken for an effect of the tool uses.
    center.waitUntilIdle();
    center.clearCalls();

    growth.recordToolUse(ToolType::coin);
    growth.recordToolUse(ToolType::coin);
    growth.recordToolUse(ToolType::finger);
    growth.recordToolUse(ToolType::number);
    settle();

    EXPECT_EQ(usage.coinFlipCount.get(), 2);
    EXPECT_EQ(usage.fingerRouletteCount.get(), 1);
    EXPECT_EQ(usage.numberGenerateCount.get(), 1);
    EXPECT_EQ(usage.wheelSpinCount.get(), 0);
    EXPECT_TRUE(center.calls().empty());
    EXPECT_EQ(reviewController.requestCount(), 0) << "no review before the first spin";
}

// Uses of a tool other than the wheel, after the stored history of each case.
TEST_F(GrowthManagerTest, TheReviewRuleAsksOncePerBuildAndNotWithin120Days) {
    struct Case {
        const char *name;
        std::optional<std::int64_t> lastRequestBuild; // none: never asked
        // Negative values place the last request in the future; ignored when there was no request.
        double secondsSinceLastRequest;
        std::int64_t spins;
        bool requests;
    };
    // Without an earlier request, one spin is enough. With one, the build must differ and at least
    // 10,368,000 seconds must have passed, whatever the spin count. The build is compared for
    // inequality, not order: 59 stored against a running 58 still allows a request.
    const Case cases[] = {
        {"never asked, never spun", std::nullopt, 0, 0, false},
        {"never asked, spun before", std::nullopt, 0, 3, true},
        {"same build, 200 days later", 58, 200 * day, 3, false},
        {"previous build, 119 days later", 57, 119 * day, 3, false},
        {"previous build, one second short", 57, 10'367'999, 3, false},
        {"previous build, exactly 120 days later", 57, 10'368'000, 3, true},
        {"a newer build than the running one, 121 days later", 59, 121 * day, 3, true},
        {"previous build, last request in the future", 57, -1 * day, 3, false},
        {"previous build, long ago, never spun", 57, 400 * day, 0, true},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        build = "58";
        usage.recordLaunch();
        usage.wheelSpinCount.set(testCase.spins);
        // Starting from 4 tells an increment to 5 apart from a counter that was reset or left
        // alone.
        usage.reviewRequestCount.set(4);
        // The age is subtracted from now: 119 days gives a date 10,281,600 seconds back, one day
        // short of the limit, while -1 day gives tomorrow.
        const std::optional<Date> lastRequest =
            testCase.lastRequestBuild
                ? std::optional(time.now().addingTimeInterval(-testCase.secondsSinceLastRequest))
                : std::nullopt;
        usage.lastReviewRequestDate.set(lastRequest);
        usage.lastReviewRequestBuild.set(testCase.lastRequestBuild.value_or(0));
        // The controller keeps counting across the cases, so each one compares against its own
        // starting value.
        const int requestsBefore = reviewController.requestCount();

        // A wheel use would raise the spin count first and turn the never-spun case from 0 into 1,
        // which allows a request.
        growth.recordToolUse(ToolType::number);

        EXPECT_EQ(reviewController.requestCount() - requestsBefore, testCase.requests ? 1 : 0);
        if (testCase.requests) {
            EXPECT_EQ(usage.reviewRequestCount.get(), 5);
            EXPECT_EQ(usage.lastReviewRequestBuild.get(), 58);
            EXPECT_EQ(usage.lastReviewRequestDate.get(), time.now());
            EXPECT_FALSE(growth.shouldRequestReview()) << "closed again for this build";
        } else {
            EXPECT_EQ(usage.reviewRequestCount.get(), 4);
            EXPECT_EQ(usage.lastReviewRequestDate.get(), lastRequest);
        }
    }
}

TEST_F(GrowthManagerTest, WithoutAForegroundWindowNothingIsRecordedAndTheNextUseTriesAgain) {
    growth.setup();
    reviewController.setHasForegroundActiveWindow(false);

    growth.recordToolUse(ToolType::wheel);
    // The attempt reaches the controller and is counted there, but a refused attempt leaves the
    // stored count and date untouched, which keeps the rule open.
    EXPECT_EQ(reviewController.requestCount(), 1);
    EXPECT_EQ(usage.reviewRequestCount.get(), 0);
    EXPECT_EQ(usage.lastReviewRequestDate.get(), std::nullopt);

    reviewController.setHasForegroundActiveWindow(true);
    // A coin is enough here because the earlier wheel use has already stored one spin.
    growth.recordToolUse(ToolType::coin);
    EXPECT_EQ(reviewController.requestCount(), 2);
    EXPECT_EQ(usage.reviewRequestCount.get(), 1);
    settle();
}

TEST_F(GrowthManagerTest, ReviewRequestsGoThroughTheReplaceableRequester) {
    int asked = 0;
    // Shares the fixture's counters but replaces the step that asks for a review. Returning false
    // means nothing was shown, so no request may be stored.
    GrowthManager refusing(usage, notifications, [&] {
        ++asked;
        return false;
    });
    refusing.setup();
    refusing.recordToolUse(ToolType::wheel);
    settle();

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(reviewController.requestCount(), 0);
    EXPECT_EQ(usage.reviewRequestCount.get(), 0);
}

TEST_F(GrowthManagerTest, SetupLogsTheLaunchFiguresAndRegistersTheReminderCategoryOnce) {
    usage.recordLaunch();
    usage.recordLaunch();
    usage.reviewRequestCount.set(2);
    time.advance(7200);
    // Created after the launches, so it captures only what the two setup calls write.
    const RecordedLog log;

    growth.setup();
    growth.setup();
    center.waitUntilIdle();

    const auto lines = log.linesContaining("setup last launch");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines.front(), "[info] [GrowthManager] setup last launch: Optional(2024-05-01 "
                             "14:00:00 +0000) launch: 3 review request: 2");
    // Comparing the whole list shows that the second setup added no duplicate category, although
    // it logged again.
    EXPECT_EQ(center.categories(),
              (std::vector<NotificationCategory>{NotificationCategory{"wheelReminder", {}, {}}}));
}

TEST_F(GrowthManagerTest, RequestReviewLogsAndAsksTheReviewController) {
    const RecordedLog log;
    EXPECT_TRUE(GrowthManager::requestReview());
    reviewController.setHasForegroundActiveWindow(false);
    EXPECT_FALSE(GrowthManager::requestReview());

    // The line is written for the refused request too, so it records attempts, not successes.
    EXPECT_EQ(log.linesContaining("Request review in app").size(), 2U);
    EXPECT_EQ(reviewController.requestCount(), 2);
}

TEST_F(GrowthManagerTest, ReviewOnAppStoreOpensTheWriteReviewAddressFromTheSettings) {
    struct Case {
        const char *name;
        std::optional<std::string> host;
        std::optional<std::string> identifier;
        const char *expected;
    };
    // Host and identifier are checked separately: an unacceptable one falls back to its built-in
    // value while the other is kept. The third case keeps its identifier and loses its host; the
    // fourth does the reverse.
    const Case cases[] = {
        {"built-in values", std::nullopt, std::nullopt,
         "https://apps.apple.com/app/id0000000000?mt=8&action=write-review"},
        {"configured", "apps.example.com", "1234567890",
         "https://apps.example.com/app/id1234567890?mt=8&action=write-review"},
        {"a host that carries a path", "evil.example/phish?x=", "1234567890",
         "https://apps.apple.com/app/id1234567890?mt=8&action=write-review"},
        {"an identifier that carries a query", "apps.example.com", "1?action=other",
         "https://apps.example.com/app/id0000000000?mt=8&action=write-review"},
        {"a host with credentials", "user@apps.example.com", std::nullopt,
         "https://apps.apple.com/app/id0000000000?mt=8&action=write-review"},
    };
    Platform::UserDefaults defaults = Platform::UserDefaults::standard();
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A fresh opener for each case takes over from the fixture's, so exactly one opened
        // address is expected every time.
        Platform::RecordingUrlOpener opener;
        const auto configure = [&](std::string_view key, const std::optional<std::string> &value) {
            if (value) {
                defaults.set(key, *value);
            } else {
                // The defaults persist between cases, so an absent value has to be removed or the
                // previous case's would remain.
                defaults.remove(key);
            }
        };
        configure(AppStoreSettings::hostKey, testCase.host);
        configure(AppStoreSettings::appIdentifierKey, testCase.identifier);

        growth.reviewOnAppStore();

        ASSERT_EQ(opener.opened().size(), 1);
        EXPECT_EQ(opener.opened().front().toString().toStdString(), testCase.expected);
    }
}

// The whole path through the installation's own notification centre: what a person finds in
// its file after the first spin.
TEST(GrowthManagerWithDesktopCenter, TheFirstSpinLeavesTheFiveRemindersInTheCentresFile) {
    TemporaryHome home;
    VirtualTime time;
    DesktopNotificationCenter desktop;
    // Installed before the managers are built, and released before the desktop centre it refers to
    // is destroyed.
    const ZerezozuCore::ServiceSlot<NotificationCenter>::Installation installed(desktop);
    Platform::RecordingReviewController reviewController;
    AppUsageManager usage(Platform::UserDefaults::standard(),
                          [] { return std::optional<std::string>("57"); });
    LocalNotificationManager notifications;
    GrowthManager growth(usage, notifications);

    growth.setup();
    growth.recordToolUse(ToolType::wheel);
    // The file is read directly below, so the centre's outstanding work has to be finished first.
    GrowthTestSupport::settle(desktop, time);

    std::ifstream file(home.path() / "Library" / "Notifications.json");
    ASSERT_TRUE(file) << "the centre's file exists";
    std::stringstream text;
    text << file.rdbuf();
    // Decoding uses the settings the state type declares for its file, so dates and other values
    // are read in the stored form.
    const NotificationCenterState state =
        ZerezozuCore::JsonDecoder(NotificationCenterState::fileSettings())
            .decode<NotificationCenterState>(text.str());

    EXPECT_EQ(state.authorizationStatus, AuthorizationStatus::provisional);
    ASSERT_EQ(state.categories.size(), 1U);
    EXPECT_EQ(state.categories.front().identifier, "wheelReminder");
    // 2, 7, 14, 30 and 90 days in seconds, in the order of reminderIdentifiers; a month counts as
    // 30 days.
    const double delays[] = {172800, 604800, 1209600, 2592000, 7776000};
    // Stops the test on a different count, since the loop indexes both five-element lists by the
    // pending position.
    ASSERT_EQ(state.pending.size(), 5U);
    for (std::size_t i = 0; i < state.pending.size(); ++i) {
        EXPECT_EQ(state.pending[i].request.identifier, reminderIdentifiers[i]);
        EXPECT_EQ(state.pending[i].fireDate, time.now().addingTimeInterval(delays[i]));
    }
}
