#include "FingerTestSupport.h"
#include "Platform/Analytics/RecordingEventLogger.h"
#include "Zerezozu/Domain/Models/FingerRouletteState.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "tests/Zerezozu/Interface/UI/Common/LogCapture.h"
#include "tests/ZerezozuCore/ScriptedRandomSource.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace std::chrono_literals;
using namespace FingerTestSupport;
using Platform::Haptics::HapticFeedback;
using Platform::Haptics::ImpactFeedback;
using Platform::Haptics::ImpactFeedbackStyle;
using State = FingerRouletteState;

namespace {

int mediumImpacts(const Game &game) {
    int count = 0;
    for (const HapticFeedback &feedback : game.haptics.played()) {
        if (feedback == HapticFeedback{ImpactFeedback{ImpactFeedbackStyle::medium}}) {
            ++count;
        }
    }
    return count;
}

} // namespace

// The transition table, row by row: each rule as the game's designer wrote it, checked for
// no, one and two touches, in and out of tap mode.
TEST(FingerRouletteState, TheTransitionTableAllowsWhatEachRowSays) {
    using Rule = std::function<bool(int n, bool tap)>;
    const Rule always = [](int, bool) { return true; };
    const Rule never = [](int, bool) { return false; };
    const Rule none = [](int n, bool) { return n == 0; };
    const Rule some = [](int n, bool) { return n >= 1; };
    const Rule countdownRule = [](int n, bool tap) { return n >= 2 && !tap; };
    const Rule tapRoll = [](int n, bool tap) { return n >= 2 && tap; };
    const State states[] = {State::idle(), State::waitingForPlayers(), State::countdown(3),
                            State::rolling(), State::showingResults()};
    // Rows: from; columns: to, in the order of `states`.
    const std::vector<std::vector<Rule>> table = {
        {always, some, never, never, never},   {none, always, countdownRule, tapRoll, never},
        {none, always, always, always, never}, {none, some, never, always, always},
        {always, some, never, always, always},
    };
    for (std::size_t from = 0; from < 5; ++from) {
        for (std::size_t to = 0; to < 5; ++to) {
            for (const int n : {0, 1, 2, 5}) {
                for (const bool tap : {false, true}) {
                    EXPECT_EQ(State::canTransition(states[from], states[to], n, tap),
                              table[from][to](n, tap))
                        << states[from].description() << " → " << states[to].description()
                        << " n=" << n << " tap=" << tap;
                }
            }
        }
    }
    // A countdown of any value goes to a countdown of any other.
    EXPECT_TRUE(State::canTransition(State::countdown(1), State::countdown(3), 2, false));
    EXPECT_EQ(State::countdown(2).description(), "countdown(2)");
    EXPECT_EQ(State::waitingForPlayers().description(), "waitingForPlayers");
}

// Games in virtual time, as a table: what is done, then the state and how many timers wait on
// the clock (a countdown or a roll has one; a settled game none).
TEST(FingerRouletteViewModel, GamesMoveThroughTheStatesAndTheirTimersInVirtualTime) {
    struct Case {
        const char *name;
        Preference preference;
        std::function<void(Game &)> play;
        std::string state;
        std::size_t pendingTimers;
    };
    const std::vector<Case> cases = {
        {"no finger", preference(false), [](Game &) {}, "idle", 0},
        {"one finger waits", preference(false), [](Game &g) { g.press(); }, "waitingForPlayers", 0},
        {"two fingers count down", preference(false),
         [](Game &g) {
             g.press();
             g.press();
         },
         "countdown(3)", 1},
        {"1 s later", preference(false),
         [](Game &g) {
             g.press();
             g.press();
             g.advance(1s);
         },
         "countdown(2)", 1},
        {"3 s later the roll runs", preference(false),
         [](Game &g) {
             g.press();
             g.press();
             g.advance(3s);
         },
         "rolling", 1},
        {"the roll ends on the results", preference(false, 1, 4.0),
         [](Game &g) {
             g.press();
             g.press();
             g.advance(3s + 4200ms);
         },
         "showingResults", 0},
        {"a lift leaving one finger waits", preference(false),
         [](Game &g) {
             g.press();
             const QString second = g.press();
             g.advance(1s);
             g.lift(second);
         },
         "waitingForPlayers", 0},
        {"the last lift during a roll idles", preference(false),
         [](Game &g) {
             const QString a = g.press();
             const QString b = g.press();
             g.advance(3500ms);
             g.lift(a);
             g.lift(b);
         },
         "idle", 0},
        {"reset during the roll", preference(false),
         [](Game &g) {
             g.press();
             g.press();
             g.advance(3500ms);
             g.model.reset();
         },
         "idle", 0},
        {"tap mode: markers wait for the start", preference(true),
         [](Game &g) {
             g.lift(g.press());
             g.lift(g.press());
             g.lift(g.press());
         },
         "waitingForPlayers", 0},
        {"tap mode: start rolls", preference(true),
         [](Game &g) {
             g.lift(g.press());
             g.lift(g.press());
             g.model.startRoll();
         },
         "rolling", 1},
        {"tap mode: delete the last of two", preference(true),
         [](Game &g) {
             g.press();
             g.press();
             g.model.removeLastTap();
         },
         "waitingForPlayers", 0},
        {"start cuts the countdown short", preference(false),
         [](Game &g) {
             g.press();
             g.press();
             g.advance(500ms);
             g.model.startRoll();
         },
         "rolling", 1},
        {"a new finger after the result starts over", preference(false, 1, 0.0),
         [](Game &g) {
             g.press();
             g.press();
             g.advance(3s + 200ms);
             g.press();
         },
         "waitingForPlayers", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Game game(c.preference);
        c.play(game);
        EXPECT_EQ(game.model.state().description(), c.state);
        EXPECT_EQ(game.scheduler.pendingCount(), c.pendingTimers);
    }
}

// Two fingers kept still: 3, 2, 1 at one-second steps with one medium haptic each, then the
// roll, then the results with one winner; the roll is counted once.
TEST(FingerRouletteViewModel, AnUndisturbedCountdownRollsAfterThreeSecondsAndShowsTheResult) {
    Game game(preference(false, 1, 2.0));
    game.press({50, 50});
    game.press({200, 200});
    EXPECT_EQ(mediumImpacts(game), 2);
    EXPECT_EQ(game.model.state(), State::countdown(3));
    game.advance(999ms);
    EXPECT_EQ(game.model.state(), State::countdown(3));
    game.advance(1ms);
    EXPECT_EQ(game.model.state(), State::countdown(2));
    game.advance(1s);
    EXPECT_EQ(game.model.state(), State::countdown(1));
    game.advance(1s);
    EXPECT_EQ(game.model.state(), State::rolling());
    EXPECT_EQ(mediumImpacts(game), 5);
    EXPECT_FALSE(game.model.canStartRoll());

    game.advance(2200ms);
    EXPECT_EQ(game.model.state(), State::showingResults());
    EXPECT_EQ(game.highlightedCount(), 1);
    const auto &touches = game.model.touchManager()->touches();
    EXPECT_EQ(std::count_if(touches.begin(), touches.end(),
                            [](const TouchData &t) { return t.state == TouchDotState::dimmed; }),
              1);
    ASSERT_FALSE(game.sounds.empty());
    EXPECT_EQ(game.sounds.back(), SoundType::win);
    EXPECT_GT(std::count(game.sounds.begin(), game.sounds.end(), SoundType::pop), 0);
    EXPECT_EQ(game.rolls, 1);
    EXPECT_TRUE(game.model.canPresentOptions());
    EXPECT_TRUE(game.model.canStartRoll());
}

// A finger added or lifted during the countdown starts it again at 3, and the tick of the count
// that was running never arrives afterwards: no early step, no early roll.
TEST(FingerRouletteViewModel, AChangeOfFingersRestartsTheCountdownAndDropsTheOldTick) {
    Game game;
    game.press();
    game.press();
    game.advance(2500ms);
    ASSERT_EQ(game.model.state(), State::countdown(1));
    const QString third = game.press();
    EXPECT_EQ(game.model.state(), State::countdown(3));
    game.advance(500ms); // when the old count's tick was due
    EXPECT_EQ(game.model.state(), State::countdown(3));
    game.advance(500ms);
    EXPECT_EQ(game.model.state(), State::countdown(2));
    game.lift(third);
    EXPECT_EQ(game.model.state(), State::countdown(3));
    game.advance(2999ms);
    EXPECT_EQ(game.model.state(), State::countdown(1));
    game.advance(1ms);
    EXPECT_EQ(game.model.state(), State::rolling());
}

// The player limit rolls at once: the fifth finger on a phone, the eleventh on a tablet; in
// tap mode the fifth marker only waits.
TEST(FingerRouletteViewModel, ThePlayerLimitRollsWithoutACountdown) {
    for (const auto &[idiom, limit] :
         {std::pair{Platform::DeviceIdiom::phone, 5}, std::pair{Platform::DeviceIdiom::pad, 11}}) {
        const ScopedDevice device(idiom);
        Game game;
        for (int i = 1; i < limit; ++i) {
            game.press();
        }
        EXPECT_EQ(game.model.state(), State::countdown(3));
        game.press();
        EXPECT_EQ(game.model.state(), State::rolling()) << limit;

        Game tapped(preference(true));
        for (int i = 0; i < limit; ++i) {
            tapped.press();
        }
        EXPECT_EQ(tapped.model.state(), State::waitingForPlayers()) << limit;
    }
}

// At most n − 1 fingers win: five wanted of three gives two, of two gives one, and the draw
// order comes from the random source.
TEST(FingerRouletteViewModel, TheWinnerCountIsTheSmallerOfTheWishAndAllButOne) {
    struct Case {
        std::int64_t wanted;
        int fingers;
        int winners;
    };
    for (const Case c : {Case{5, 3, 2}, Case{5, 2, 1}, Case{1, 4, 1}, Case{3, 4, 3}}) {
        Game game(preference(false, c.wanted, 1.0));
        for (int i = 0; i < c.fingers; ++i) {
            game.press();
        }
        game.model.startRoll();
        game.advance(1500ms);
        ASSERT_EQ(game.model.state(), State::showingResults());
        EXPECT_EQ(game.highlightedCount(), c.winners) << c.wanted << " of " << c.fingers;
    }
    EXPECT_TRUE(FingerRouletteViewModel::winnerIndices(0, 1).empty());
    EXPECT_TRUE(FingerRouletteViewModel::winnerIndices(3, 0).empty());
    // Fisher–Yates over 0…3 from the top with the scripted draws 0 (of 4), 2 (of 3) and 0
    // (of 2): [3, 1, 2, 0], unchanged, then [1, 3, 2, 0]; the first two win.
    ZerezozuCore::Testing::ScriptedRandomSource source({0, 2, 0});
    const ZerezozuCore::ScopedRandomSource scoped(source);
    EXPECT_EQ(FingerRouletteViewModel::winnerIndices(3, 2), (std::vector<int>{1, 3}));
}

// With a duration of 0 the first roll tick is already the last: one draw, no pop, the result.
TEST(FingerRouletteViewModel, AZeroDurationDrawsOnceAndShowsTheResult) {
    Game game(preference(false, 1, 0.0));
    game.press();
    game.press();
    game.model.startRoll();
    EXPECT_EQ(game.model.state(), State::rolling());
    game.advance(100ms);
    EXPECT_EQ(game.model.state(), State::showingResults());
    EXPECT_EQ(game.sounds, std::vector<SoundType>{SoundType::win});
    EXPECT_EQ(game.highlightedCount(), 1);
    EXPECT_EQ(game.rolls, 1);
    EXPECT_EQ(game.scheduler.pendingCount(), 0u);
}

// Refused transitions are logged with the remaining count and change nothing: a lift during a
// roll leaves the roll running with the fingers left.
TEST(FingerRouletteViewModel, ALiftDuringARollIsRefusedAndLogged) {
    const LogCapture log;
    Game game;
    const QString a = game.press();
    game.press();
    game.press();
    game.model.startRoll();
    game.lift(a);
    EXPECT_EQ(game.model.state(), State::rolling());
    EXPECT_EQ(game.model.touchManager()->count(), 2);
    EXPECT_EQ(log.linesContaining("Invalid state transition from rolling to countdown(3), "
                                  "touches: 2")
                  .size(),
              1u);
    game.advance(5s);
    EXPECT_EQ(game.model.state(), State::showingResults());
}

// A cancellation by the system (before system 26, outside tap mode): the alert, no touches,
// idle. In tap mode, or from system 26 on, nothing happens.
TEST(FingerRouletteViewModel, CancelledTouchesAbandonTheGameWithTheAlertBeforeSystem26) {
    const LogCapture log;
    for (const auto &[version, tap, alert] :
         {std::tuple{Platform::SystemVersion{17, 0, 0}, false, true},
          std::tuple{Platform::SystemVersion{17, 0, 0}, true, false},
          std::tuple{Platform::SystemVersion{26, 0, 0}, false, false}}) {
        const ScopedDevice device(Platform::DeviceIdiom::phone, version);
        Game game(preference(tap));
        game.press();
        game.press();
        game.model.handleTouchesCancelled();
        EXPECT_EQ(game.model.isPresentingTooManyTouchesAlert(), alert);
        EXPECT_EQ(game.model.touchManager()->count(), alert ? 0 : 2);
        EXPECT_EQ(game.model.state().kind() == State::Kind::idle, alert);
    }
    EXPECT_EQ(log.linesContaining("Too many touches").size(), 1u);
}

// The start button needs two touches and no roll; it sends "touch_roll" only when it rolls.
TEST(FingerRouletteViewModel, StartRollsOnlyWithTwoTouchesAndNotWhileRolling) {
    const auto events = std::make_shared<Platform::Analytics::RecordingEventLogger>();
    const ZerezozuCore::ServiceSlot<Platform::Analytics::EventLogger>::Installation installed{
        events};
    Game game(preference(true));
    game.press();
    game.model.startRoll();
    EXPECT_EQ(game.model.state(), State::waitingForPlayers());
    game.press();
    game.model.startRoll();
    game.model.startRoll();
    EXPECT_EQ(game.model.state(), State::rolling());
    EXPECT_EQ(events->events("touch_roll").size(), 1u);
    // Outside tap mode the delete button does nothing.
    Game normal;
    normal.press();
    normal.model.removeLastTap();
    EXPECT_EQ(normal.model.touchManager()->count(), 1);
}

// The hint and the buttons follow the mode and the state.
TEST(FingerRouletteViewModel, TheHintAndTheButtonsFollowTheModeAndTheState) {
    Game game;
    EXPECT_EQ(game.model.hintText(), qtTrId("touch_guide_welcome"));
    EXPECT_TRUE(game.model.canPresentOptions());
    EXPECT_FALSE(game.model.canEditTaps());
    game.press();
    EXPECT_FALSE(game.model.canPresentOptions());
    EXPECT_TRUE(game.model.canEditTaps());
    game.model.setPreference(preference(true));
    EXPECT_EQ(game.model.hintText(), qtTrId("touch_tap_mode_tip"));
    EXPECT_TRUE(game.model.isTapMode());
}
