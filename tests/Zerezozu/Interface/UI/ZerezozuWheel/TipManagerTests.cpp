/*
 * Checks how the tip manager turns the selected decision and the hide-weights preference into tip
 * parameters, and how the popover model shows the tip that depends on them. Each test puts
 * decisions into the store, usually calls setup, then changes the store, the preference or the
 * system version and reads the outcome from a recording datastore. The main scheduler, the shared
 * log and the system version are process-wide, so the fixture restores them when it ends. A
 * version override has to be in place before the call that is meant to see it.
 */
#include "Platform/Logging/RecordingLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Platform/Tips/RecordingDatastore.h"
#include "Platform/Tips/TipsError.h"
#include "Platform/Widgets/RecordingWidgetCenter.h"
#include "Zerezozu/Domain/Models/ZerezozuHideWeightsTip.h"
#include "Zerezozu/Domain/Models/ZerezozuTip.h"
#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/RecordingZerezozuStorePorts.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/Tips/PopoverTipModel.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/Tips/TipManager.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Support/TemporaryStorage.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using Platform::Tips::RecordingDatastore;
using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;

namespace {

// Only the first option gets the weight; the second never has one. For id "A" the options are "A1"
// and "A2", and passing nullopt makes a decision without weights.
Zerezozu weightedDecision(const std::string &id, std::optional<float> weight) {
    return Zerezozu({.id = id,
                     .name = "Decision " + id,
                     .options = {Option({.id = id + "1", .name = "Yes", .weight = weight}),
                                 Option({.id = id + "2", .name = "No"})},
                     .language = "en"});
}

class TipManagerTest : public ::testing::Test {
protected:
    TipManagerTest() {
        // Set before the stores are built, so that work they queue on the main scheduler lands on
        // the virtual one and runs when a test drains it.
        ZerezozuCore::setMainScheduler(&scheduler);
        Platform::Logging::SharedLog::shared().addLogger(log);
        ZerezozuStore::Environment environment;
        environment.scheduler = &scheduler;
        store = std::make_unique<ZerezozuStore>(
            std::string(ZerezozuStore::defaultStoreFileName), ZerezozuStoreReducer([] {
                return ZerezozuCore::Date::fromTimeIntervalSinceReferenceDate(5000);
            }),
            std::make_unique<DefaultZerezozuStoreEffectExecutor>(
                RecordingZerezozuStorePorts::dependencies(ports)),
            std::move(environment));
        PreferenceStore::Environment preferenceEnvironment;
        // No app group defaults are available to this preference store.
        preferenceEnvironment.appGroup = [] { return std::optional<Platform::UserDefaults>(); };
        preferenceEnvironment.widgetCenter =
            std::make_shared<Platform::Widgets::RecordingWidgetCenter>();
        preferences = std::make_unique<PreferenceStore>(std::move(preferenceEnvironment));
    }
    ~TipManagerTest() override {
        // The manager goes first, while both stores it was set up with are still alive. Pending
        // writes are then waited for, and whatever is left on the scheduler runs before the shared
        // settings are taken back.
        manager.reset();
        store->waitForPendingWrites();
        scheduler.runUntilIdle();
        Platform::Logging::SharedLog::shared().removeLogger(log);
        // Drops the override some tests set, so that the next test starts with the normal system
        // version.
        Platform::PlatformInfo::setSystemVersion(std::nullopt);
        // The scheduler is a member and dies with the fixture, so the global pointer to it must
        // not outlive this destructor.
        ZerezozuCore::setMainScheduler(nullptr);
    }

    // Replaces the whole user data, not just the selection: decisions left out of the list are
    // gone, and a nullopt key means that none is selected.
    void select(std::vector<Zerezozu> decisions, std::optional<std::string> key) {
        ZerezozuCore::UserData data;
        data.setZerezozuList(std::move(decisions));
        data.setSelectedZerezozuID(std::move(key));
        store->dispatch(ZerezozuStoreAction::replaceUserData(std::move(data), {}));
    }

    // Starts from the stored preference so that its other settings keep their values.
    void setHideWeight(bool hide) {
        Preference preference = preferences->storedPreference();
        preference.setHideWeight(hide);
        preferences->setStoredPreference(preference);
    }

    // Read from the datastore rather than the manager, so it shows what the tip's rule will see.
    bool weightApplied() const { return ZerezozuTip::isWeightApplied.value(datastore); }
    bool hideWeightsEnabled() const { return ZerezozuTip::isHideWeightsEnabled.value(datastore); }

    bool logged(const std::string &text) {
        // Flushed first, so that lines logged just before the call are already in the recorder.
        Platform::Logging::SharedLog::shared().flush();
        const std::vector<std::string> lines = log->lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string &line) {
            return line.find(text) != std::string::npos;
        });
    }

    TemporaryStorage storage;
    ZerezozuCore::VirtualScheduler scheduler;
    std::shared_ptr<Platform::Logging::RecordingLogger> log =
        std::make_shared<Platform::Logging::RecordingLogger>();
    std::shared_ptr<RecordingZerezozuStorePorts> ports =
        std::make_shared<RecordingZerezozuStorePorts>();
    std::unique_ptr<ZerezozuStore> store;
    std::unique_ptr<PreferenceStore> preferences;
    // Declared before the manager, so it exists when the manager is made and is destroyed after
    // it.
    RecordingDatastore datastore;
    std::unique_ptr<TipManager> manager = std::make_unique<TipManager>();
};

TEST_F(TipManagerTest, ParametersFollowTheSelectedDecisionAndThePreference) {
    // Selected before setup, so the first checks cover the values the manager takes over at
    // start-up, not those from a later change.
    select({weightedDecision("A", 3.0f), weightedDecision("B", std::nullopt)}, "A");
    manager->setup(store.get(), preferences.get());

    // The start-up state is in place, and the datastore configured once, after it.
    EXPECT_TRUE(weightApplied());
    EXPECT_FALSE(hideWeightsEnabled());
    EXPECT_EQ(datastore.configureCalls().size(), 1u);
    EXPECT_EQ(manager->zerezozuStore(), store.get());
    // The tip is due when weights are applied and not yet hidden, which is the case here: "A" has
    // a weight of 3 and the preference is off.
    EXPECT_TRUE(ZerezozuHideWeightsTip().shouldDisplay(datastore));

    // The rows build on each other, so their order matters. For example, "select unweighted" still
    // expects hidden weights because the row before it turned them on, and a row's expected pair
    // is the state after all steps so far.
    const struct {
        const char *step;
        std::function<void()> act;
        bool weightApplied;
        bool hideWeights;
    } steps[] = {
        {"hide weights", [&] { setHideWeight(true); }, true, true},
        {"select unweighted", [&] { store->dispatch(ZerezozuStoreAction::makeKeyZerezozu("B")); },
         false, true},
        {"show weights", [&] { setHideWeight(false); }, false, false},
        {"select weighted", [&] { store->dispatch(ZerezozuStoreAction::makeKeyZerezozu("A")); },
         true, false},
        // No key decision: the tip keeps following the last selected one.
        {"select none",
         [&] {
             // "A" was the last one selected and has a weight of 3, so the parameter stays true.
             // Following the empty selection would have made it false.
             select({weightedDecision("A", 3.0f), weightedDecision("B", std::nullopt)},
                    std::nullopt);
         },
         true, false},
        {"weight back to 1",
         [&] {
             // A weight of 1 counts the same as no weight, so the parameter falls to false
             // although the option does carry a value.
             select({weightedDecision("A", 1.0f), weightedDecision("B", std::nullopt)}, "A");
         },
         false, false},
    };
    for (const auto &step : steps) {
        // The scheduler is not run between the step and the checks, so the parameters must already
        // be up to date when the change returns.
        step.act();
        EXPECT_EQ(weightApplied(), step.weightApplied) << step.step;
        EXPECT_EQ(hideWeightsEnabled(), step.hideWeights) << step.step;
    }
}

TEST_F(TipManagerTest, ConfigureFailureIsLoggedAndParametersStillFollow) {
    // Arranged before setup, since setup is what configures the datastore.
    datastore.failConfiguring(
        Platform::Tips::TipsError(Platform::Tips::TipsError::Code::tipsDatastoreAlreadyConfigured));
    select({weightedDecision("A", 2.0f)}, "A");
    manager->setup(store.get(), preferences.get());
    EXPECT_TRUE(logged("Failed to configure tips"));
    EXPECT_TRUE(logged("[TipManager]"));

    // The parameter turns true only if the manager kept its subscription to the preference after
    // the failed configuration.
    setHideWeight(true);
    EXPECT_TRUE(weightApplied());
    EXPECT_TRUE(hideWeightsEnabled());
}

TEST_F(TipManagerTest, BeforeSystem17NothingIsSetOrConfigured) {
    // Must precede setup. The weight of 2 and the later preference change would otherwise both
    // lead to parameter writes.
    Platform::PlatformInfo::setSystemVersion(Platform::SystemVersion{16, 4, 0});
    select({weightedDecision("A", 2.0f)}, "A");
    manager->setup(store.get(), preferences.get());
    setHideWeight(true);
    EXPECT_TRUE(datastore.parameterWrites().empty());
    EXPECT_TRUE(datastore.configureCalls().empty());
}

TEST_F(TipManagerTest, TipIsMadeOnceAndCached) {
    const auto first = manager->tip(TipManager::TipType::zerezozuHideWeights);
    // Fatal on null, because the next line dereferences it.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id(), ZerezozuHideWeightsTip().id());
    EXPECT_EQ(manager->tip(TipManager::TipType::zerezozuHideWeights), first);
}

TEST_F(TipManagerTest, SubscriptionsEndWithTheManager) {
    select({weightedDecision("A", 2.0f)}, "A");
    manager->setup(store.get(), preferences.get());
    // Setup has written its start-up values by now, so the count is compared with this number and
    // not with zero.
    const std::size_t writes = datastore.parameterWrites().size();
    manager.reset();
    // This flips a parameter while a manager is listening, so an unchanged count shows that the
    // subscription ended with it.
    setHideWeight(true);
    store->dispatch(ZerezozuStoreAction::makeKeyZerezozu("A"));
    EXPECT_EQ(datastore.parameterWrites().size(), writes);
}

} // namespace

TEST_F(TipManagerTest, ThePopoverShowsTheHideWeightsTipThreeTimesFromSystem18) {
    select({weightedDecision("A", 3.0f)}, "A");
    manager->setup(store.get(), preferences.get());
    scheduler.runUntilIdle();

    Platform::PlatformInfo::setSystemVersion(Platform::SystemVersion{17, 5, 0});
    {
        // Kept in its own scope so that this model is gone before the next one starts counting
        // displays.
        PopoverTipModel below18(*manager);
        below18.setActive(true);
        EXPECT_FALSE(below18.isPresented());
        EXPECT_EQ(datastore.displayCount("tip.wheel.hide_weights"), 0);
    }

    Platform::PlatformInfo::setSystemVersion(Platform::SystemVersion{18, 0, 0});
    PopoverTipModel popover(*manager);
    EXPECT_FALSE(popover.isPresented()) << "not before its screen is up";
    EXPECT_EQ(popover.title(), ZerezozuHideWeightsTip().title());
    EXPECT_FALSE(popover.message().isEmpty());

    // Drains the scheduler before looking, then checks the popover together with the running total
    // of displays. The total goes up by one each time the popover appears and stays put when it
    // goes away: 1, 1, 2, 2, 3, 3 over the six steps.
    const auto show = [&](const char *step, bool presented, int displays) {
        SCOPED_TRACE(step);
        scheduler.runUntilIdle();
        EXPECT_EQ(popover.isPresented(), presented);
        EXPECT_EQ(datastore.displayCount("tip.wheel.hide_weights"), displays);
    };
    popover.setActive(true);
    show("the screen comes up", true, 1);
    setHideWeight(true);
    show("weights hidden: the rule no longer holds", false, 1);
    setHideWeight(false);
    show("weights shown again", true, 2);
    popover.setActive(false);
    show("the screen goes", false, 2);
    // This display brings the total to the limit of three. The popover must stay up all the same;
    // the limit counts only when it would next appear.
    popover.setActive(true);
    show("the third display, kept up though it used up the tip", true, 3);
    popover.setActive(false);
    popover.setActive(true);
    show("used up", false, 3);
}

TEST_F(TipManagerTest, ClosingThePopoverClosesTheTipForGood) {
    Platform::PlatformInfo::setSystemVersion(Platform::SystemVersion{18, 0, 0});
    select({weightedDecision("A", 3.0f)}, "A");
    manager->setup(store.get(), preferences.get());
    scheduler.runUntilIdle();
    PopoverTipModel popover(*manager);
    popover.setActive(true);
    // Fatal, because closing a popover that was never up would prove nothing.
    ASSERT_TRUE(popover.isPresented());
    popover.close();
    EXPECT_FALSE(popover.isPresented());
    EXPECT_EQ(datastore.invalidationReason("tip.wheel.hide_weights"),
              Platform::Tips::InvalidationReason::tipClosed);
    // Only one of the three displays has been used, so it is the closing, not the limit, that
    // keeps the popover away when the screen returns.
    popover.setActive(false);
    popover.setActive(true);
    EXPECT_FALSE(popover.isPresented());
}
