/*
 * Drives ZerezozuWheelViewModel through the reports a wheel would send and checks what follows:
 * feedback, speech, saved decisions, history and usage marks. The model works on the shared
 * Stores, so its effects are read back from there, while sounds, haptics and analytics events land
 * in recorders. Some effects must be complete when a handler returns and others run later on the
 * virtual scheduler, so the point at which a test advances the time is part of what it checks.
 * Saving a decision also selects it, which is how the tests choose what the model shows.
 */
#include "Platform/Analytics/Analytics.h"
#include "Platform/Analytics/RecordingEventLogger.h"
#include "Platform/Haptics/HapticFeedback.h"
#include "Platform/Haptics/RecordingHapticBackend.h"
#include "Platform/Speech/RecordingSpeech.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundType.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelViewModel.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Zerezozu/Interface/UI/ZerezozuWheel/WheelScreenTestSupport.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using namespace std::chrono_literals;
using Platform::Haptics::HapticFeedback;
using Platform::Haptics::NotificationFeedback;
using Platform::Haptics::NotificationFeedbackType;
using Platform::Haptics::SelectionFeedback;
using WheelScreenTest::decision;
using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;

namespace {

// One feedback in the order it reached the user: a haptic or a sound.
struct Feedback {
    std::string what;
    double at; // seconds of virtual time
    friend bool operator==(const Feedback &, const Feedback &) = default;
};

class ZerezozuWheelViewModelTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture, so a model must not outlive it. All models made in one
    // test share the same stores, recorders and clock.
    std::unique_ptr<ZerezozuWheelViewModel> makeViewModel() {
        return std::make_unique<ZerezozuWheelViewModel>(
            &stores.store(), &stores.preferences(),
            ZerezozuWheelViewModel::Environment{
                .scheduler = &stores.time().scheduler(),
                .playSound = [this](SoundType sound) { sounds.push_back(sound); },
                .recordWheelUse = [this] { ++wheelUses; },
                .storage = &stores.history(),
            });
    }

    double now() {
        return std::chrono::duration<double>(stores.time().scheduler().now().time_since_epoch())
            .count();
    }

    int count(const HapticFeedback &feedback) {
        return static_cast<int>(
            std::count(haptics.played().begin(), haptics.played().end(), feedback));
    }

    // Returns a copy with the state the option has at that moment. A missing name throws, so a
    // mistake in a test cannot pass as an empty winner.
    static Option optionNamed(const Zerezozu &zerezozu, const std::string &name) {
        for (const Option &option : zerezozu.options()) {
            if (option.name() == name) {
                return option;
            }
        }
        throw std::logic_error("no option " + name);
    }

    WheelScreenTest::Stores stores;
    Platform::Haptics::RecordingHapticBackend haptics;
    std::shared_ptr<Platform::Analytics::RecordingEventLogger> events =
        std::make_shared<Platform::Analytics::RecordingEventLogger>();
    // Keeps the recording logger in the service slot for as long as the fixture lives. It is
    // initialized from events and so must be declared after it.
    const ZerezozuCore::ServiceSlot<Platform::Analytics::EventLogger>::Installation installedEvents{
        events};
    std::vector<SoundType> sounds;
    int wheelUses = 0;
};

TEST_F(ZerezozuWheelViewModelTest, TicksAtMostOncePerIntervalWithASelectionHaptic) {
    stores.add(decision("D"));
    auto model = makeViewModel();
    const std::vector<Option> options = model->zerezozu().options();

    // Ten changes of the option under the pointer, 10 ms apart, then one after a pause.
    std::vector<double> tickTimes;
    for (int step = 0; step < 10; ++step) {
        // With three options the index runs 0, 1, 2, 0 and so on, so each report differs from the
        // one before it.
        model->handleResultChange(options[std::size_t(step) % options.size()]);
        stores.time().advance(0.01);
    }
    // The loop leaves the clock at 0.1 s, so this puts the last report at 0.3 s, well outside the
    // 50 ms interval of the earlier ticks.
    stores.time().advance(0.2);
    model->handleResultChange(options[0]);
    // Runs what is due at the current time without moving the clock, so that the late tick is
    // counted.
    stores.time().runDue();

    // The result follows every change; the tick only every 50 ms, the latest of an interval
    // winning: at 0, 0.05 and (for the changes at 0.06 … 0.09) at 0.1, then the late one.
    EXPECT_EQ(model->result()->id(), options[0].id());
    const auto ticks = std::count(sounds.begin(), sounds.end(), SoundType::tick);
    EXPECT_EQ(ticks, 4);
    // The same number as the ticks: each one comes with a selection haptic.
    EXPECT_EQ(count(SelectionFeedback{}), 4);
    EXPECT_EQ(sounds.size(), std::size_t(4)) << "no other sound while spinning";
}

// Two results overlap here. The first spin ends at 0 s and is due for speech at 1.0 s; the second
// ends at 0.5 s and is due at 1.5 s, but has to wait until the first has been spoken.
TEST_F(ZerezozuWheelViewModelTest, SpinEndPlaysWinFeedbackAndSpeaksOneSecondLaterInOrder) {
    Platform::Speech::RecordingSpeech speech;
    // The preference is stored before the model is made, and the speech recorder already exists by
    // then.
    stores.changePreference([](Preference &preference) { preference.setSpeakResult(true); });
    stores.add(decision("D"));
    auto model = makeViewModel();
    const Zerezozu shown = model->zerezozu();

    model->handleSpin();
    EXPECT_TRUE(model->isSpinning());
    EXPECT_TRUE(sounds.empty()) << "no sound at the start";
    model->handleSpinEnd(optionNamed(shown, "B"), 3.14159265358979);
    EXPECT_FALSE(model->isSpinning());
    // No time has passed since the spin ended, so the haptic and the win sound must come from the
    // handler itself and not from the delayed work.
    ASSERT_EQ(haptics.played().size(), std::size_t(1));
    EXPECT_EQ(haptics.played()[0],
              HapticFeedback(NotificationFeedback{NotificationFeedbackType::success}));
    EXPECT_EQ(sounds, std::vector<SoundType>{SoundType::win});

    // A second spin ends half a second later, while the first result still waits.
    stores.time().advance(0.5);
    model->handleSpin();
    model->handleSpinEnd(optionNamed(shown, "C"), 1.0);

    // Moves the clock to 0.99 s, just short of the first result's delay; the next step lands on
    // 1.0 s exactly.
    stores.time().advance(0.49);
    EXPECT_TRUE(speech.spoken().empty()) << "nothing before 1.0 s";
    stores.time().advance(0.01);
    ASSERT_EQ(speech.spoken().size(), std::size_t(1));
    EXPECT_EQ(speech.spoken()[0].text, "B");
    EXPECT_NEAR(speech.spoken()[0].engineRate, -0.2, 1e-6);
    const double firstStart =
        std::chrono::duration<double>(speech.spoken()[0].startedAt.time_since_epoch()).count();
    EXPECT_NEAR(firstStart, 1.0, 1e-9);

    // The second is handed over at 1.5 s and waits until the first has been spoken (1 s).
    stores.time().advance(0.9);
    EXPECT_EQ(speech.spoken().size(), std::size_t(1));
    stores.time().advance(0.2);
    ASSERT_EQ(speech.spoken().size(), std::size_t(2));
    EXPECT_EQ(speech.spoken()[1].text, "C");
    const double secondStart =
        std::chrono::duration<double>(speech.spoken()[1].startedAt.time_since_epoch()).count();
    EXPECT_NEAR(secondStart, 2.0, 1e-9);
    // Lets the second utterance finish before the recorder goes out of scope.
    stores.time().advance(2.0);
}

// The delayed speech must not depend on the view model, which is destroyed here before the second
// has passed.
TEST_F(ZerezozuWheelViewModelTest, ResultIsStillSpokenWhenTheScreenClosesWithinTheDelay) {
    Platform::Speech::RecordingSpeech speech;
    stores.changePreference([](Preference &preference) { preference.setSpeakResult(true); });
    stores.add(decision("D"));
    auto model = makeViewModel();
    model->handleSpinEnd(model->zerezozu().options()[0], 0);
    model.reset();
    stores.time().advance(1.0);
    ASSERT_EQ(speech.spoken().size(), std::size_t(1));
    EXPECT_EQ(speech.spoken()[0].text, "A");
    stores.time().advance(2.0);
}

// Relies on speaking being off in a fresh preference, since the test does not set it. Two seconds
// are past the one-second delay, so a wrongly queued utterance would show up.
TEST_F(ZerezozuWheelViewModelTest, NoSpeechWhenTheSettingIsOff) {
    Platform::Speech::RecordingSpeech speech;
    stores.add(decision("D"));
    auto model = makeViewModel();
    model->handleSpinEnd(model->zerezozu().options()[0], 0);
    stores.time().advance(2.0);
    EXPECT_TRUE(speech.spoken().empty());
}

// Where repeats are switched off decides whether the winner is disabled and saved.
struct RepeatCase {
    const char *name;
    bool preferenceNonrepeat;
    // Left empty, the preference decides; a value set here wins over it.
    std::optional<bool> decisionAllowRepeats;
    bool winnerDisabled;
};

class RepeatTest : public ZerezozuWheelViewModelTest,
                   public ::testing::WithParamInterface<RepeatCase> {};

// Follows one complete spin for each way of allowing or forbidding repeats. Disabling the winner
// depends on that setting, whereas history, the last-used mark and the usage count are expected in
// every case.
TEST_P(RepeatTest, SpinEndDisablesWinnerSavesHistoryAndMarksUsed) {
    const RepeatCase &c = GetParam();
    stores.changePreference(
        [&c](Preference &preference) { preference.setNonrepeat(c.preferenceNonrepeat); });
    stores.add(decision("D", c.decisionAllowRepeats));
    stores.add(decision("Other"));
    // Adding the second decision selected it, so D has to be chosen again; this way the spin also
    // works on a decision that was selected and not just saved.
    stores.select("D");
    auto model = makeViewModel();
    ASSERT_EQ(model->zerezozu().id(), "D");
    EXPECT_FALSE(stores.stored("D")->lastUsedAt());

    model->handleSpin();
    const auto spinEvents = events->events("wheel_spin");
    ASSERT_EQ(spinEvents.size(), std::size_t(1));
    // The event carries the resolved setting, decision before preference, and is logged when the
    // spin starts.
    EXPECT_EQ(std::get<bool>(*spinEvents[0].parameter("allow_repeats")), !c.winnerDisabled);

    // The wheel reports the option under its pointer as it turns, and the winner last.
    model->handleResultChange(optionNamed(model->zerezozu(), "B"));
    model->handleSpinEnd(optionNamed(model->zerezozu(), "B"), 2.0);
    // Done before anything asynchronous runs.
    const Zerezozu saved = *stores.stored("D");
    EXPECT_EQ(optionNamed(saved, "B").enabled(), !c.winnerDisabled);
    EXPECT_EQ(optionNamed(model->zerezozu(), "B").enabled(), !c.winnerDisabled);
    EXPECT_TRUE(saved.lastUsedAt());
    EXPECT_EQ(wheelUses, 1);
    ASSERT_TRUE(model->result()) << "the spin end keeps the reported winner";
    EXPECT_EQ(model->result()->name(), "B");

    // The history record is read after the due work has run, unlike the decision above, which must
    // be there at once.
    stores.time().runDue();
    const std::vector<WheelHistory> records = stores.records();
    // Reporting B as the current result and then as the winner must lead to one record, not two.
    ASSERT_EQ(records.size(), std::size_t(1));
    EXPECT_EQ(records[0].zerezozuID(), "D");
    EXPECT_EQ(records[0].result(), "B");
    EXPECT_EQ(records[0].zerezozuName(), "Lunch D");
    EXPECT_EQ(records[0].icon(), "🍕");
}

// The names become part of the test names, where GoogleTest accepts letters, digits and
// underscores, so they contain no spaces. The last two rows set the decision against the
// preference or apart from it: true over nonrepeat keeps the winner enabled, and false disables it
// although the preference allows repeats.
INSTANTIATE_TEST_SUITE_P(
    Repeats, RepeatTest,
    ::testing::Values(RepeatCase{"allowedEverywhere", false, std::nullopt, false},
                      RepeatCase{"offInPreference", true, std::nullopt, true},
                      RepeatCase{"offInDecisionOnly", false, false, true},
                      RepeatCase{"decisionAllowsOverPreference", true, true, false}),
    [](const auto &param) { return std::string(param.param.name); });

// A spin can end without a winner, and then it must leave no trace: no feedback, no history and no
// usage mark.
TEST_F(ZerezozuWheelViewModelTest, SpinEndWithoutWinnerOnlyStopsSpinning) {
    stores.add(decision("D"));
    auto model = makeViewModel();
    model->handleSpin();
    model->handleSpinEnd(std::nullopt, 1.0);
    stores.time().runDue();
    EXPECT_FALSE(model->isSpinning());
    EXPECT_TRUE(haptics.played().empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(stores.records().empty());
    EXPECT_FALSE(stores.stored("D")->lastUsedAt());
    EXPECT_EQ(wheelUses, 0);
}

// Nothing has been saved, so the model falls back to the placeholder. Spinning it writes history,
// but does not count as use because the store has no key decision yet.
TEST_F(ZerezozuWheelViewModelTest, PlaceholderIsSpunWithoutCountingAndStoredOnSliceTap) {
    auto model = makeViewModel();
    const std::string placeholderID = ZerezozuWheelViewModel::placeholderZerezozu().id();
    EXPECT_EQ(model->zerezozu().id(), placeholderID);
    EXPECT_TRUE(model->resetTrigger());
    EXPECT_EQ(makeViewModel()->zerezozu().id(), placeholderID) << "one placeholder per process";

    model->handleSpinEnd(model->zerezozu().options()[0], 0.5);
    stores.time().runDue();
    EXPECT_EQ(stores.records().size(), std::size_t(1)) << "history is still written";
    EXPECT_EQ(wheelUses, 0) << "no key decision: no usage bookkeeping";

    // A tap switches the option off and stores the placeholder, which the store selects.
    const Option first = model->zerezozu().options()[0];
    // enabledAsSet is an optional, so this checks that the state was not set at all, which is
    // different from being switched off.
    ASSERT_FALSE(first.enabledAsSet());
    model->handleSliceTap(first);
    ASSERT_TRUE(stores.store().userData().keyZerezozu());
    EXPECT_EQ(stores.store().userData().keyZerezozu()->id(), placeholderID);
    EXPECT_EQ(stores.stored(placeholderID)->options()[0].enabledAsSet(), false);
    // The option is read again from the model because the earlier copy still holds the unset
    // state. The second tap gives an explicit true and does not return to unset.
    model->handleSliceTap(model->zerezozu().options()[0]);
    EXPECT_EQ(stores.stored(placeholderID)->options()[0].enabledAsSet(), true);
    // One selection haptic for each of the two taps.
    EXPECT_EQ(count(SelectionFeedback{}), 2);
}

// The reset trigger is what sends the wheel back to idle, so it may change when another decision
// is shown but not when the current one is edited. Otherwise renaming a decision would wipe the
// result on screen.
TEST_F(ZerezozuWheelViewModelTest, AnotherDecisionResetsTheWheelAnEditOfTheSameDoesNot) {
    stores.add(decision("D"));
    auto model = makeViewModel();
    model->handleResultChange(model->zerezozu().options()[1]);
    const auto trigger = model->resetTrigger();

    // Works on a copy with the same id, so saving it counts as an edit of the shown decision.
    Zerezozu edited = *stores.stored("D");
    edited.setName("Dinner");
    stores.add(edited);
    EXPECT_EQ(model->zerezozu().name(), "Dinner");
    EXPECT_EQ(model->resetTrigger(), trigger);
    ASSERT_TRUE(model->result());

    // Saving a decision with a new id selects it, which gives a new trigger and clears the result
    // left by D.
    stores.add(decision("E"));
    EXPECT_EQ(model->zerezozu().id(), "E");
    EXPECT_NE(model->resetTrigger(), trigger);
    EXPECT_FALSE(model->result());
}

// Both actions must reach the store before the handler returns, whether a tick follows at once or
// the model is destroyed.
TEST_F(ZerezozuWheelViewModelTest, ResetAndShuffleAreSavedAtOnceEvenWithATickRightAfter) {
    Zerezozu start = decision("D");
    std::vector<Option> options = start.options();
    for (Option &option : options) {
        option.setEnabled(false);
    }
    // Three disabled options and five more make eight, enough to make an unchanged order after the
    // shuffle very unlikely.
    for (int i = 0; i < 5; ++i) {
        options.push_back(Option({.id = "extra" + std::to_string(i), .name = std::to_string(i)}));
    }
    start.setOptions(options);
    stores.add(start);
    auto model = makeViewModel();

    // A tick is in flight, so the throttle is inside an interval.
    model->handleResultChange(model->zerezozu().options()[0]);
    stores.time().runDue();
    model->handleSpin();
    const auto trigger = model->resetTrigger();

    // The spin is still under way, so the reset must also end it, besides enabling the options and
    // changing the trigger.
    model->resetWheel();
    model->handleResultChange(model->zerezozu().options()[1]);
    // Read without advancing the clock, so a save that was merely queued or was displaced by the
    // tick would be missed here.
    const Zerezozu afterReset = *stores.stored("D");
    for (const Option &option : afterReset.options()) {
        EXPECT_TRUE(option.enabled()) << option.name();
    }
    EXPECT_NE(model->resetTrigger(), trigger);
    EXPECT_FALSE(model->isSpinning());

    std::vector<std::string> before;
    for (const Option &option : afterReset.options()) {
        before.push_back(option.id());
    }
    model->shuffleWheel();
    model.reset(); // the screen closing right after must not lose it either
    std::vector<std::string> after;
    const Zerezozu afterShuffle = *stores.stored("D");
    for (const Option &option : afterShuffle.options()) {
        after.push_back(option.id());
    }
    // The shuffle may reorder the options but must not lose, add or duplicate one.
    EXPECT_TRUE(std::is_permutation(before.begin(), before.end(), after.begin(), after.end()));
    EXPECT_NE(before, after) << "eight options keep their order with a chance of 1 in 40320";
    // Lets work that is still queued run with the model already gone.
    stores.time().advance(1.0);
}

// With all options switched off there is nothing to spin, so the model enables them again in both
// the store and the shown decision. Comparing the whole haptic list shows that one warning is
// played and nothing else.
TEST_F(ZerezozuWheelViewModelTest, NoEnabledItemsEnablesAllAndWarns) {
    Zerezozu start = decision("D");
    std::vector<Option> options = start.options();
    for (Option &option : options) {
        option.setEnabled(false);
    }
    start.setOptions(options);
    stores.add(start);
    auto model = makeViewModel();
    model->handleNoEnabledItems();
    EXPECT_TRUE(stores.stored("D")->hasEnabledOptions());
    EXPECT_TRUE(model->zerezozu().hasEnabledOptions());
    EXPECT_EQ(haptics.played(),
              std::vector<HapticFeedback>{NotificationFeedback{NotificationFeedbackType::warning}});
}

// These variants take an id and look the option up in the shown decision, so "D-3" resolves to the
// option named C.
TEST_F(ZerezozuWheelViewModelTest, OptionReportsByIDNameOptionsOfTheShownDecision) {
    stores.add(decision("D"));
    auto model = makeViewModel();
    model->handleResultChangeByID("D-3");
    EXPECT_EQ(model->result()->name(), "C");
    model->handleSpinEndByID("missing", 0.0);
    EXPECT_TRUE(sounds.empty() || sounds.back() != SoundType::win) << "an unknown id wins nothing";
    model->handleSliceTapByID("D-2");
    // The tap on "D-2" is saved at once, at index 1 of the stored options.
    EXPECT_EQ(stores.stored("D")->options()[1].enabledAsSet(), false);
}

} // namespace
