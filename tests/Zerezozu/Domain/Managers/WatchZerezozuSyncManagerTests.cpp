/*
 * Drives the sync manager with a recording session and a virtual clock, and checks what reaches
 * the watch, when it does, and what is logged. A snapshot enters through setup or update, waits or
 * goes at once on the scheduler, and arrives as an application context and, if the watch can be
 * reached, as a message too. Scheduled work stands still until a test runs or advances the
 * scheduler, so counts are read only after that. Where set-up has already sent something, tests
 * count from the number of contexts held at that point.
 */
#include "Platform/Watch/RecordingWatchSession.h"
#include "Platform/Widgets/RecordingWidgetCenter.h"
#include "Zerezozu/Domain/Managers/WatchZerezozuSyncManager.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/SortType.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "ZerezozuCore/WatchZerezozuSyncSnapshot.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Managers/GrowthTestSupport.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using GrowthTestSupport::RecordedLog;
using Platform::Watch::ActivationState;
using Platform::Watch::RecordingWatchSession;
using Platform::Watch::WatchSessionError;
using ZerezozuCore::Option;
using ZerezozuCore::SortOrder;
using ZerezozuCore::SortType;
using ZerezozuCore::UserData;
using ZerezozuCore::WatchZerezozuSyncSnapshot;
using ZerezozuCore::Zerezozu;

namespace {

// User data told apart by its selected decision.
UserData data(const std::string &selected) {
    // One decision is enough, because the id given here is both the only one in the list and the
    // selected one, and it is what the tests read back from a payload.
    UserData userData;
    userData.setZerezozuList({Zerezozu(
        {.id = selected, .name = "Decision " + selected, .options = {Option({.name = "Yes"})}})});
    userData.setSelectedZerezozuID(selected);
    return userData;
}

// The marker text keeps a payload that cannot be read apart from std::nullopt, which stands for a
// readable snapshot with no selected decision.
std::optional<std::string> selectedIn(const WatchZerezozuSyncManager::Payload &payload) {
    const auto snapshot = WatchZerezozuSyncSnapshot::fromPayload(payload);
    if (!snapshot) {
        return "<not a snapshot>";
    }
    return snapshot->userData().selectedZerezozuID();
}

// User data large enough to be encoded aside.
UserData largeData() {
    std::vector<Zerezozu> list;
    // The list gets exactly as many decisions as the threshold, with ids from L0 upwards, so these
    // tests also rely on a list that just reaches the threshold being encoded aside.
    for (std::size_t index = 0; index < WatchZerezozuSyncManager::backgroundEncodingThreshold;
         ++index) {
        list.push_back(Zerezozu({.id = "L" + std::to_string(index),
                                 .name = "Large",
                                 .options = {Option({.name = "Yes"})}}));
    }
    UserData large;
    large.setZerezozuList(std::move(list));
    return large;
}

// Members are destroyed in reverse order, so the manager goes before the session handle, the
// scheduler and the preferences it was given. Keep it declared after them.
class WatchZerezozuSyncManagerTest : public ::testing::Test {
protected:
    // Set up with `data("start")` and an active session, nothing sent yet afterwards counted.
    void setUpActive() {
        // Set-up comes first because it makes the manager the session's delegate, and only then
        // can the activation be heard. Running the scheduler dry afterwards gets the first send
        // out of the way before a test takes its counts.
        manager.setup(std::make_shared<const UserData>(data("start")), &preferences);
        session->completeActivation();
        scheduler.runUntilIdle();
    }

    // Changes the order in a copy of the stored preference and stores that back. The manager is
    // not called here; it learns of the change from the store it received in setup.
    void setListOrder(const SortType &order) {
        Preference preference = preferences.storedPreference();
        preference.setWheelSortBy(order);
        preferences.setStoredPreference(preference);
    }

    TemporaryStorage storage;
    PreferenceStore preferences{PreferenceStore::Environment{
        .widgetCenter = std::make_shared<Platform::Widgets::RecordingWidgetCenter>()}};
    ZerezozuCore::VirtualScheduler scheduler;
    std::shared_ptr<RecordingWatchSession> session = std::make_shared<RecordingWatchSession>();
    WatchZerezozuSyncManager manager{session, scheduler};
    RecordedLog log;
};

} // namespace

TEST_F(WatchZerezozuSyncManagerTest, SetUpActivatesAndPushesTheLoadedDataOnceTheSessionIsActive) {
    // Stored before set-up and different from the default custom order, so the snapshot sent later
    // can have it only by reading the store.
    setListOrder(SortType::name(SortOrder::forward));
    manager.setup(std::make_shared<const UserData>(data("start")), &preferences);

    EXPECT_EQ(session->activationCount(), 1U);
    EXPECT_NE(session->delegate(), nullptr);
    // The snapshot is wrapped by hand under the payload key so that the same helper can read it.
    // It is already in place here, before the session has answered.
    EXPECT_EQ(selectedIn({{std::string(WatchZerezozuSyncSnapshot::payloadKey),
                           ZerezozuCore::JsonEncoder().encodeToBytes(manager.latestSnapshot())}}),
              "start");
    scheduler.runUntilIdle();
    EXPECT_TRUE(session->contexts().empty()) << "an inactive session gets nothing";

    // What was tried while the session was inactive left no context behind, so the one counted
    // below comes from the activation.
    session->completeActivation();
    scheduler.runUntilIdle();
    ASSERT_EQ(session->contexts().size(), 1U);
    const WatchZerezozuSyncManager::Payload &payload = session->contexts().front();
    EXPECT_EQ(payload.size(), 1U);
    const auto snapshot = WatchZerezozuSyncSnapshot::fromPayload(payload);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->userData().selectedZerezozuID(), "start");
    EXPECT_EQ(snapshot->wheelSortBy(), SortType::name(SortOrder::forward));
    EXPECT_EQ(session->messages().size(), 1U) << "a reachable watch gets a message too";
}

// Each delayed update starts the wait again. Changes at 0, 100 and 200 ms therefore give a send at
// 200 + 500 = 700 ms, carrying the last data.
TEST_F(WatchZerezozuSyncManagerTest, ThreeQuickChangesGiveOneSendHalfASecondAfterTheLast) {
    setUpActive();
    const std::size_t before = session->contexts().size();

    manager.update(WatchZerezozuSyncSnapshot(data("A"), SortType::custom()), true);
    scheduler.advance(100ms);
    manager.update(WatchZerezozuSyncSnapshot(data("B"), SortType::custom()), true);
    scheduler.advance(100ms);
    manager.update(WatchZerezozuSyncSnapshot(data("C"), SortType::custom()), true);
    // The latest snapshot is replaced at once; only the send waits.
    EXPECT_EQ(manager.latestSnapshot().userData().selectedZerezozuID(), "C");

    // This brings the clock to 699 ms, one short of the send; the next step of 1 ms reaches it.
    scheduler.advance(499ms);
    EXPECT_EQ(session->contexts().size(), before) << "0.7 s after the first change, still waiting";
    scheduler.advance(1ms);
    ASSERT_EQ(session->contexts().size(), before + 1);
    EXPECT_EQ(selectedIn(session->contexts().back()), "C");
    // The count of contexts serves for messages as well, since a reachable watch gets one of each
    // for every send.
    EXPECT_EQ(session->messages().size(), before + 1);
    scheduler.runUntilIdle();
    EXPECT_EQ(session->contexts().size(), before + 1) << "the earlier tasks send nothing";
}

// The update with A would go out at 500 ms. The new order cancels that wait and sends at once,
// with A's data and the new order in one snapshot, so the change is not sent twice.
TEST_F(WatchZerezozuSyncManagerTest, AListOrderChangeSendsAtOnceAndDropsTheWaitingSend) {
    setUpActive();
    const std::size_t before = session->contexts().size();
    manager.update(WatchZerezozuSyncSnapshot(data("A"), SortType::custom()), true);

    setListOrder(SortType::createdAt(SortOrder::reverse));
    EXPECT_FALSE(manager.hasPendingSend());
    // Advancing by nothing runs only what is already due, which shows that this send has no delay.
    scheduler.advance(0ms);
    ASSERT_EQ(session->contexts().size(), before + 1);
    const auto sent = WatchZerezozuSyncSnapshot::fromPayload(session->contexts().back());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->userData().selectedZerezozuID(), "A");
    EXPECT_EQ(sent->wheelSortBy(), SortType::createdAt(SortOrder::reverse));
    // Passes the 500 ms at which the cancelled send was due, so it would be counted here if it
    // were still waiting.
    scheduler.advance(1s);
    EXPECT_EQ(session->contexts().size(), before + 1);

    // Republishing the same order, or any other setting, sends nothing.
    setListOrder(SortType::createdAt(SortOrder::reverse));
    Preference preference = preferences.storedPreference();
    preference.setSoundEnabled(false);
    preferences.setStoredPreference(preference);
    scheduler.runUntilIdle();
    EXPECT_EQ(session->contexts().size(), before + 1);
}

// A delayed update replaces only a send that is still waiting out its delay. A was passed with
// false and is not one of those, so both arrive, A first and B after it.
TEST_F(WatchZerezozuSyncManagerTest, AnImmediateSendIsNotStoppedByALaterUpdate) {
    setUpActive();
    const std::size_t before = session->contexts().size();
    manager.update(WatchZerezozuSyncSnapshot(data("A"), SortType::custom()), false);
    manager.update(WatchZerezozuSyncSnapshot(data("B"), SortType::custom()), true);
    scheduler.runUntilIdle();
    ASSERT_EQ(session->contexts().size(), before + 2);
    EXPECT_EQ(selectedIn(session->contexts()[before]), "A");
    EXPECT_EQ(selectedIn(session->contexts()[before + 1]), "B");
}

TEST_F(WatchZerezozuSyncManagerTest, AWatchOutOfReachGetsTheContextButNoMessage) {
    // Set before set-up, so the empty message list at the end covers the first send as well as the
    // one for A.
    session->setReachable(false);
    setUpActive();
    manager.update(WatchZerezozuSyncSnapshot(data("A"), SortType::custom()), false);
    scheduler.runUntilIdle();
    ASSERT_FALSE(session->contexts().empty());
    EXPECT_EQ(selectedIn(session->contexts().back()), "A");
    EXPECT_TRUE(session->messages().empty());
}

// Calls the static send directly, without manager or scheduler, so that each condition on the
// session is tested by itself.
TEST_F(WatchZerezozuSyncManagerTest, NothingIsSentOrLoggedWithoutAPairedWatchThatHasTheApp) {
    struct Case {
        const char *name;
        bool paired;
        bool installed;
        bool activate;
    };
    // Each row breaks one condition and keeps the other two, so a failing row names the check that
    // went missing.
    const Case cases[] = {
        {"no paired watch", false, true, true},
        {"the watch app is not installed", true, false, true},
        {"the session is not activated", true, true, false},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A log for each row, so the lines checked below belong to that row.
        const RecordedLog caseLog;
        RecordingWatchSession watch;
        watch.setPaired(testCase.paired);
        watch.setWatchAppInstalled(testCase.installed);
        if (testCase.activate) {
            watch.completeActivation();
        }
        const auto payload = WatchZerezozuSyncManager::makePayload(
            WatchZerezozuSyncSnapshot(data("A"), SortType::custom()));
        ASSERT_TRUE(payload);
        WatchZerezozuSyncManager::send(*payload, &watch);
        EXPECT_TRUE(watch.contexts().empty());
        EXPECT_TRUE(watch.messages().empty());
        EXPECT_TRUE(caseLog.lines().empty());
    }
    // No expectation follows: the call must simply return when there is no session.
    WatchZerezozuSyncManager::send({}, nullptr);
}

TEST_F(WatchZerezozuSyncManagerTest, WithoutASessionSnapshotsAreKeptButNeverSent) {
    WatchZerezozuSyncManager alone(nullptr, scheduler);
    alone.setup(std::make_shared<const UserData>(data("start")), &preferences);
    // An empty selection shows that the given user data was not taken, as it would read "start"
    // otherwise.
    EXPECT_EQ(alone.latestSnapshot().userData().selectedZerezozuID(), std::nullopt)
        << "set-up returns before it takes anything";
    // Unlike set-up, an update stores its snapshot even with no session to send it to.
    alone.update(WatchZerezozuSyncSnapshot(data("A"), SortType::custom()), true);
    EXPECT_EQ(alone.latestSnapshot().userData().selectedZerezozuID(), "A");
    scheduler.runUntilIdle();
    EXPECT_TRUE(log.linesContaining("[WatchZerezozuSyncManager]").empty());
}

TEST_F(WatchZerezozuSyncManagerTest, AfterADeactivationTheSessionIsActivatedAgainAndGetsTheLatest) {
    setUpActive();
    manager.update(WatchZerezozuSyncSnapshot(data("A"), SortType::custom()), true);
    // One second is longer than the half-second delay, so A has been sent before the count is
    // taken and whatever follows is a new send.
    scheduler.advance(1s);
    const std::size_t before = session->contexts().size();

    // The manager answers a deactivation by activating again, hence the count of two. Completing
    // that activation sends the latest snapshot once more, although no update came in between.
    session->deactivate();
    EXPECT_EQ(session->activationCount(), 2U);
    session->completeActivation();
    scheduler.runUntilIdle();
    ASSERT_EQ(session->contexts().size(), before + 1);
    EXPECT_EQ(selectedIn(session->contexts().back()), "A");
}

TEST_F(WatchZerezozuSyncManagerTest, FailuresAreLoggedAndDropped) {
    setUpActive();
    // Both deliveries are made to fail in the same send. The two log lines expected below show
    // that a failed context does not keep the message from being tried.
    session->setContextError(
        WatchSessionError(WatchSessionError::Code::deliveryFailed, "the context is full"));
    session->setMessageError(
        WatchSessionError(WatchSessionError::Code::notReachable, "the watch went away"));
    manager.update(WatchZerezozuSyncSnapshot(data("A"), SortType::custom()), false);
    scheduler.runUntilIdle();

    // An activation that ends in an error is logged as a warning with the error's own text.
    session->completeActivation(
        ActivationState::notActivated,
        WatchSessionError(WatchSessionError::Code::sessionNotActivated, "no watch app"));
    scheduler.runUntilIdle();

    // JSON has no form for a weight that is not a number, so makePayload returns std::nullopt and
    // logs an error instead of throwing.
    UserData broken;
    broken.setZerezozuList(
        {Zerezozu({.id = "X",
                   .name = "Broken",
                   .options = {Option({.name = "Yes", .weight = std::nanf("")})}})});
    EXPECT_EQ(WatchZerezozuSyncManager::makePayload(
                  WatchZerezozuSyncSnapshot(broken, SortType::custom())),
              std::nullopt);

    // The lines stand in the order of the failures: context, message, activation, encoding. A
    // count of exactly four also shows that the set-up logged nothing under this tag.
    const std::vector<std::string> lines = log.linesContaining("[WatchZerezozuSyncManager]");
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0],
              "[warn] [WatchZerezozuSyncManager] Failed to update watch application context: "
              "the context is full");
    EXPECT_EQ(lines[1], "[warn] [WatchZerezozuSyncManager] Failed to send watch sync message: "
                        "the watch went away");
    EXPECT_EQ(lines[2],
              "[warn] [WatchZerezozuSyncManager] Watch session activation failed: no watch app");
    // A result of 0 from rfind with position 0 means that the line starts with this text. The
    // encoder's own message after it is left open.
    EXPECT_EQ(lines[3].rfind(
                  "[error] 💣 [WatchZerezozuSyncManager] Failed to encode watch sync payload: ", 0),
              0U)
        << lines[3];
}

TEST_F(WatchZerezozuSyncManagerTest, AnActivationAnsweredAfterTheManagerWentSendsNothing) {
    // The fixture's manager shares this session but is never set up in this test, so the delegate
    // and the send seen here belong to the short-lived one.
    auto shortLived = std::make_unique<WatchZerezozuSyncManager>(session, scheduler);
    shortLived->setup(std::make_shared<const UserData>(data("start")), &preferences);
    // The session hears of the activation while the manager still exists, but the task it
    // starts runs after the manager is gone.
    session->completeActivation();
    // The manager goes between the activation and the run of the task it queued, so that task must
    // not touch it. Going, it also takes itself off the session as delegate.
    shortLived.reset();
    EXPECT_EQ(session->delegate(), nullptr);
    scheduler.runUntilIdle();
    EXPECT_EQ(session->contexts().size(), 1U) << "only the set-up's own send, made before";
}

// A snapshot is encoded only when a watch can take it: one that cannot be encoded is reported
// only once there is a paired watch with the app.
TEST_F(WatchZerezozuSyncManagerTest, ASnapshotIsEncodedOnlyWhenAWatchCanTakeIt) {
    UserData unencodable;
    unencodable.setZerezozuList(
        {Zerezozu({.id = "N",
                   .name = "Not a number",
                   .options = {Option({.name = "Yes", .weight = std::nanf("")})}})});
    // Unpaired before set-up, so that nothing at all is sent until the pairing below.
    session->setPaired(false);
    setUpActive();
    manager.update(WatchZerezozuSyncSnapshot(unencodable, SortType::custom()), false);
    scheduler.runUntilIdle();
    EXPECT_TRUE(log.linesContaining("Failed to encode watch sync payload").empty());

    session->setPaired(true);
    // The same snapshot again: only the pairing differs from the first half, so the single log
    // line is due to that.
    manager.update(WatchZerezozuSyncSnapshot(unencodable, SortType::custom()), false);
    scheduler.runUntilIdle();
    EXPECT_EQ(log.linesContaining("Failed to encode watch sync payload").size(), 1U);
}

// A large snapshot is encoded off the scheduler's thread, then sent from the scheduler.
TEST_F(WatchZerezozuSyncManagerTest, ALargeSnapshotIsEncodedAsideAndStillArrives) {
    setUpActive();
    const std::size_t before = session->contexts().size();
    UserData large = largeData();
    large.setSelectedZerezozuID("L7");
    manager.update(WatchZerezozuSyncSnapshot(large, SortType::custom()), false);
    // The encoding takes real time on another thread, which the virtual clock knows nothing of.
    // The scheduler is therefore run again at each try, until the finished payload has been handed
    // over and sent.
    EXPECT_TRUE(eventually([&] {
        scheduler.runUntilIdle();
        return session->contexts().size() == before + 1;
    }));
    ASSERT_EQ(session->contexts().size(), before + 1);
    EXPECT_EQ(selectedIn(session->contexts().back()), "L7");
}

// A large snapshot is encoded aside and can be ready only after a newer small one went (the
// data cleared on an account change, say): it is dropped, so the watch ends with the newest.
TEST_F(WatchZerezozuSyncManagerTest, TheWatchEndsWithTheNewestSnapshotWhateverItsSize) {
    // A session and a manager of its own let the test destroy the manager midway and still read
    // what the session recorded.
    const auto own = std::make_shared<RecordingWatchSession>();
    auto local = std::make_unique<WatchZerezozuSyncManager>(own, scheduler);
    local->setup(std::make_shared<const UserData>(data("start")), &preferences);
    own->completeActivation();
    scheduler.runUntilIdle();

    UserData large = largeData();
    // Rounds, so that the small send meets the encoder at different points of its work.
    for (int round = 0; round < 5; ++round) {
        large.setSelectedZerezozuID("L" + std::to_string(round));
        local->update(WatchZerezozuSyncSnapshot(large, SortType::custom()), false);
        local->update(
            WatchZerezozuSyncSnapshot(data("S" + std::to_string(round)), SortType::custom()),
            false);
        // This does not wait for the encoder, so a large result may turn up during a later round,
        // when newer snapshots have already gone out.
        scheduler.runUntilIdle();
    }
    // Going, the manager finishes its encoding; whatever that scheduled is run too.
    local.reset();
    scheduler.runUntilIdle();
    // Only the last entries are checked, because a large snapshot that was ready in time may
    // rightly have been sent earlier. After five rounds, 0 to 4, the newest is S4.
    ASSERT_FALSE(own->contexts().empty());
    EXPECT_EQ(selectedIn(own->contexts().back()), "S4");
    ASSERT_FALSE(own->messages().empty());
    EXPECT_EQ(selectedIn(own->messages().back()), "S4");
}
