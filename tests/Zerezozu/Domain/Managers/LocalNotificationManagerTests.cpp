/*
 * Checks how the wheel reminders are scheduled by running a LocalNotificationManager against a
 * recording notification centre. The manager is never handed a centre: its calls land on the one
 * constructed last, so building another is enough to redirect them. Scheduling removes the old
 * reminders, reads the settings on the centre's queue, hands the answer to the main thread and
 * adds the new requests after that. A scheduling test therefore prepares the centre, schedules,
 * settles both sides and only then looks at pending requests, calls or log lines.
 */
#include "Platform/Notifications/RecordingNotificationCenter.h"
#include "Zerezozu/Domain/Managers/LocalNotificationManager.h"
#include "tests/Zerezozu/Domain/Managers/GrowthTestSupport.h"
#include "tests/Zerezozu/Domain/Managers/NotificationIdentifiers.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using GrowthTestSupport::RecordedLog;
using GrowthTestSupport::VirtualTime;
using namespace Platform::Notifications;

namespace {

// A recorded call is one string, the name first and then its arguments, so this text also fixes
// the order of the identifiers. The bare identifier is that of the old single reminder, which has
// to go together with the five current ones.
const std::string removalOfAllReminders =
    "removePendingNotificationRequests provisional.wheelReminder provisional.wheelReminder.48h "
    "provisional.wheelReminder.1w provisional.wheelReminder.2w provisional.wheelReminder.1m "
    "provisional.wheelReminder.3m";

// textPair is the number at the end of the title and body keys. It is written out here instead of
// computed with textPairNumber, so a change to the hash makes the tests fail.
struct ExpectedReminder {
    std::string identifier;
    double delay;
    int textPair;
};

// Delays are in seconds: 48 * 3600 = 172800, one week is 7 * 86400 = 604800, and a month counts as
// 30 days, so three months are 90 * 86400 = 7776000. The order is the order of adding, which the
// tests compare by position. Reminders may share a pair, as three of them do with pair 1.
const std::vector<ExpectedReminder> expectedReminders = {
    {"provisional.wheelReminder.48h", 172800, 1}, {"provisional.wheelReminder.1w", 604800, 1},
    {"provisional.wheelReminder.2w", 1209600, 4}, {"provisional.wheelReminder.1m", 2592000, 1},
    {"provisional.wheelReminder.3m", 7776000, 3},
};

class LocalNotificationManagerTest : public ::testing::Test {
protected:
    // Scheduling only starts an exchange between the centre's queue and the main scheduler, so a
    // test has to call this before it checks what was added.
    void settle() { GrowthTestSupport::settle(center, time); }

    // Declared first: the centre's answers reach the main scheduler until the centre is gone.
    VirtualTime time;
    // Built before the manager and destroyed after it, so a centre exists for the manager's whole
    // life.
    RecordingNotificationCenter center;
    LocalNotificationManager manager;
};

} // namespace

// Without a loaded translation a text is its key, which shows which pair each reminder got.
TEST_F(LocalNotificationManagerTest, ScheduleAddsTheFiveRemindersWithTheirDelaysAndTexts) {
    center.setAuthorizationStatus(AuthorizationStatus::provisional);

    manager.scheduleWheelReminders();
    settle();

    const std::vector<NotificationRequest> pending = center.pendingRequests();
    // Fatal on purpose: the loop below uses a position in `pending` as an index into
    // expectedReminders.
    ASSERT_EQ(pending.size(), expectedReminders.size());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const NotificationRequest &request = pending[i];
        const ExpectedReminder &expected = expectedReminders[i];
        SCOPED_TRACE(expected.identifier);
        const std::string pair = std::to_string(expected.textPair);
        EXPECT_EQ(request.identifier, expected.identifier);
        // Exact comparison is fine here, because a double holds whole numbers of this size without
        // rounding.
        EXPECT_EQ(request.trigger.timeInterval, expected.delay);
        EXPECT_FALSE(request.trigger.repeats);
        EXPECT_EQ(request.content.title, "notification_wheel_reminder_title_" + pair);
        EXPECT_EQ(request.content.body, "notification_wheel_reminder_body_" + pair);
        EXPECT_EQ(request.content.categoryIdentifier, "wheelReminder");
        EXPECT_EQ(request.content.userInfo, ZerezozuCore::Json({{"type", "wheelReminder"}}));
        EXPECT_EQ(request.content.subtitle, std::nullopt);
        EXPECT_EQ(request.content.threadIdentifier, std::nullopt);
    }
}

// One manager serves all six cases, each with its own centre, so it must not carry an answer over
// from an earlier case. Only notDetermined leads to a request; authorized and provisional add
// straight away, denied and ephemeral do neither.
TEST_F(LocalNotificationManagerTest, TheAuthorisationDecidesWhetherAnythingIsAdded) {
    struct Case {
        const char *name;
        AuthorizationStatus status;
        // Empty leaves the centre's preset answer in place, which the first case expects to permit
        // adding.
        std::optional<AuthorizationStatus> answer; // to an authorisation request
        bool asks;
        bool adds;
    };
    const Case cases[] = {
        {"never asked, granted", AuthorizationStatus::notDetermined, std::nullopt, true, true},
        {"never asked, refused", AuthorizationStatus::notDetermined, AuthorizationStatus::denied,
         true, false},
        {"authorized", AuthorizationStatus::authorized, std::nullopt, false, true},
        {"provisional", AuthorizationStatus::provisional, std::nullopt, false, true},
        {"denied", AuthorizationStatus::denied, std::nullopt, false, false},
        {"ephemeral", AuthorizationStatus::ephemeral, std::nullopt, false, false},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Takes the place of the fixture's centre for this round only, while the virtual time is
        // shared by all rounds.
        RecordingNotificationCenter caseCenter;
        caseCenter.setAuthorizationStatus(testCase.status);
        if (testCase.answer) {
            caseCenter.setAuthorizationAnswer(*testCase.answer);
        }
        // A reminder left from an earlier spin, and one of the old single kind.
        caseCenter.add({"provisional.wheelReminder", {}, {60, false}});
        caseCenter.add({"provisional.wheelReminder.48h", {}, {60, false}});
        // A notification of another kind has to survive the removal. It was added before the five
        // new reminders, so it comes first in the expected list.
        caseCenter.add({"someOtherNotification", {}, {60, false}});
        // The set-up adds must be finished before the calls are cleared, or one of them could turn
        // up as calls[0].
        caseCenter.waitUntilIdle();
        caseCenter.clearCalls();

        manager.scheduleWheelReminders();
        GrowthTestSupport::settle(caseCenter, time);

        const std::vector<std::string> calls = caseCenter.calls();
        // Only the first two calls are the same in every case, so only they are checked by
        // position. The size check guards that indexing.
        ASSERT_GE(calls.size(), 2U);
        EXPECT_EQ(calls[0], removalOfAllReminders) << "removed whatever the authorisation";
        EXPECT_EQ(calls[1], "getNotificationSettings");
        const std::vector<AuthorizationOptions> requests = caseCenter.authorizationRequests();
        if (testCase.asks) {
            AuthorizationOptions provisionalAlerts;
            provisionalAlerts.alert = true;
            provisionalAlerts.provisional = true;
            // Exactly one request is expected, with no option switched on beyond these two.
            EXPECT_EQ(requests, std::vector<AuthorizationOptions>{provisionalAlerts});
        } else {
            EXPECT_TRUE(requests.empty());
        }
        // The leftover 48h reminder shows whether the removal worked: it must be missing where
        // nothing is added, and where reminders are added it must come after the other
        // notification, not before it.
        std::vector<std::string> expectedPending{"someOtherNotification"};
        if (testCase.adds) {
            for (const ExpectedReminder &reminder : expectedReminders) {
                expectedPending.push_back(reminder.identifier);
            }
        }
        EXPECT_EQ(identifiers(caseCenter.pendingRequests()), expectedPending);
    }
}

// No status is set, so this relies on a fresh centre starting in a state that makes the manager
// ask. Status and error arrive together: the error is logged, and the provisional status still
// leads to all five reminders.
TEST_F(LocalNotificationManagerTest, AnAuthorisationErrorIsLoggedAndTheAnswerStillCounts) {
    const RecordedLog log;
    center.setAuthorizationAnswer(AuthorizationStatus::provisional,
                                  NotificationError("authorisation store unavailable"));

    manager.scheduleWheelReminders();
    settle();

    const auto lines = log.linesContaining("Failed to request provisional notification");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines.front(), "[error] 💣 [LocalNotificationManager] Failed to request provisional "
                             "notification authorization error: authorisation store unavailable");
    EXPECT_EQ(center.pendingRequests().size(), 5U);
}

TEST_F(LocalNotificationManagerTest, AFailedAddIsLoggedAndTheOthersAreStillAdded) {
    const RecordedLog log;
    center.setAuthorizationStatus(AuthorizationStatus::authorized);
    // The third of the five fails, so finding 1m and 3m afterwards proves that a failure does not
    // end the sequence.
    center.failAdding("provisional.wheelReminder.2w", NotificationError("disk full"));

    manager.scheduleWheelReminders();
    settle();

    EXPECT_EQ(
        identifiers(center.pendingRequests()),
        (std::vector<std::string>{"provisional.wheelReminder.48h", "provisional.wheelReminder.1w",
                                  "provisional.wheelReminder.1m", "provisional.wheelReminder.3m"}));
    EXPECT_EQ(log.linesContaining("Failed to schedule wheel reminder notification"),
              std::vector<std::string>{"[error] 💣 [LocalNotificationManager] Failed to schedule "
                                       "wheel reminder notification error: disk full"});
}

// Both calls are made before any answer reaches the main thread. The second removal therefore
// comes before the first reminder is added and cannot by itself keep the count at five.
TEST_F(LocalNotificationManagerTest, SchedulingTwiceLeavesTheSameFiveRequests) {
    center.setAuthorizationStatus(AuthorizationStatus::provisional);
    manager.scheduleWheelReminders();
    manager.scheduleWheelReminders();
    settle();

    EXPECT_EQ(center.pendingRequests().size(), 5U);
}

TEST_F(LocalNotificationManagerTest, TheAnswerIsHandedBackToTheMainThread) {
    // The optional tells "not called yet" apart from a delivered false.
    std::optional<bool> delivered;
    std::thread::id deliveredOn;
    const std::thread::id mainThread = std::this_thread::get_id();

    center.getNotificationSettings([&](const NotificationSettings &) {
        // Here on the centre's own queue.
        EXPECT_NE(std::this_thread::get_id(), mainThread);
        // The settings are passed in by hand, so the result does not depend on the status of the
        // fixture's centre.
        LocalNotificationManager::checkAuthorization(
            NotificationSettings{AuthorizationStatus::authorized}, [&](bool allowed) {
                delivered = allowed;
                deliveredOn = std::this_thread::get_id();
            });
    });
    // From here on the settings callback has finished on its queue, and only the answer it posted
    // is outstanding.
    center.waitUntilIdle();
    EXPECT_EQ(delivered, std::nullopt) << "not before the main thread runs it";

    time.runDue();
    EXPECT_EQ(delivered, true);
    EXPECT_EQ(deliveredOn, mainThread);
}

TEST_F(LocalNotificationManagerTest, AnswersForAManagerThatIsGoneAddNothing) {
    center.setAuthorizationStatus(AuthorizationStatus::authorized);
    {
        // The block destroys this manager while its answer is still queued. settle() then runs
        // that answer, which must not act for a manager that no longer exists.
        LocalNotificationManager shortLived;
        shortLived.scheduleWheelReminders();
        center.waitUntilIdle(); // the answer now waits for the main thread
    }
    settle();

    EXPECT_TRUE(center.pendingRequests().empty());
}

TEST_F(LocalNotificationManagerTest, RegisteringTwiceLeavesOneCategoryWithoutActions) {
    LocalNotificationManager::registerCategories();
    LocalNotificationManager::registerCategories();
    center.waitUntilIdle();

    EXPECT_EQ(center.categories(),
              (std::vector<NotificationCategory>{NotificationCategory{"wheelReminder", {}, {}}}));
}

// The pair is the hash modulo 6 plus 1, so it stays between 1 and 6 and depends on nothing but the
// identifier.
TEST(LocalNotificationManagerTexts, ThePairFollowsTheIdentifiersHash) {
    EXPECT_EQ(LocalNotificationManager::textPairNumber("provisional.wheelReminder.48h"), 1);
    EXPECT_EQ(LocalNotificationManager::textPairNumber("provisional.wheelReminder.2w"), 4);
    EXPECT_EQ(LocalNotificationManager::textPairNumber("provisional.wheelReminder.3m"), 3);
    // FNV-1a of the empty text is its offset basis, 0xcbf29ce484222325: 14695981039346656037
    // modulo 6 is 5.
    EXPECT_EQ(LocalNotificationManager::textPairNumber(""), 6);
}
