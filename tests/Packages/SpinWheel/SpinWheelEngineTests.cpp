/*
 * Runs the wheel engine through whole spins and checks where it lands, which callbacks it makes
 * and in what order. A test builds a wheel with make, scripts the random draw, calls spin, and
 * then moves time with advance and plays frames through the fake animator. Time and frames are
 * separate: advance brings the end of a spin, while frames move the shown rotation and yield the
 * live results. Callbacks collect in events, which takeEvents hands over and empties, so each
 * check sees what happened since the one before.
 */
#include "EngineFixture.h"
#include "Packages/SpinWheel/Sources/Animation/SpinDuration.h"

#include <algorithm>
#include <limits>
#include <map>

using namespace SpinWheel;
using namespace SpinWheelTesting;

namespace {

using Events = std::vector<std::string>;

// The share of `slice` at which the wheel angle `rotation` (mod 2π) lies.
double shareOfSlice(const WheelSlice &slice, double rotation) {
    // std::fmod keeps the sign of its first argument, so a negative rotation needs one turn added
    // to land in [0, 2π). For example, -1.5π stays -1.5π here and becomes 0.5π below.
    double angle = std::fmod(rotation, 2 * 3.141592653589793);
    if (angle < 0)
        angle += 2 * 3.141592653589793;
    return (angle - slice.startAngle) / slice.span();
}

// The item must be on the wheel, because the search result is dereferenced without a check. If an
// item is repeated, its first slice is returned.
const WheelSlice &sliceOf(const SpinWheelEngine &engine, const std::string &itemID) {
    const auto &slices = engine.slices();
    return *std::find_if(slices.begin(), slices.end(),
                         [&](const WheelSlice &slice) { return slice.item->id() == itemID; });
}

} // namespace

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class SpinEngineTest : public EngineTest {};

TEST_F(SpinEngineTest, TargetedSpinCallsBackInOrderAndEndsOnTheDrawnSlice) {
    SpinWheelEngine &wheel = make(items({"a", "b", "c", "d"}), config());
    // The arguments are the drawn index, the number of choices and a percent. The percent sets the
    // landing point as 0.05 + percent / 100 of the slice, so 45 means the middle.
    scriptDraw(2, 4, 45);

    wheel.spin();
    EXPECT_EQ(takeEvents(), (Events{"shouldSpin", "spin"}));
    EXPECT_EQ(wheel.state(), SpinWheelState::spinning());
    ASSERT_EQ(animator.motions.size(), 1u);
    const FakeWheelAnimator::Motion motion = animator.last();
    // Slice c is [π, 3π/2): half way in, after the eight turns that carry it past 16π.
    EXPECT_EQ(motion.from, 0);
    // The natural end is 0 + 16π. The middle of slice c is π + 0.25π = 1.25π, which added to those
    // eight turns gives 17.25π.
    EXPECT_NEAR(motion.to, 17.25 * pi, 1e-12);
    EXPECT_EQ(motion.animation.duration, 4);
    EXPECT_NEAR(motion.animation.curve.value(0.1625), 0.81875, 1e-9);
    EXPECT_EQ(wheel.targetRotation(), motion.to);
    // The spin must use up exactly the scripted draws; a leftover would mean that it drew less
    // than expected.
    EXPECT_EQ(random.bytesLeft(), 0u);

    // The live result follows the frames: each new item once, from a (at 0) to c (the end).
    animator.playLast();
    const Events results = takeEvents();
    ASSERT_GE(results.size(), 2u);
    EXPECT_EQ(results.front(), "result:a");
    EXPECT_EQ(results.back(), "result:c");
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].rfind("result:", 0), 0u);
        if (i > 0) {
            EXPECT_NE(results[i], results[i - 1]);
        }
    }
    EXPECT_EQ(wheel.resultID(), "c");
    EXPECT_EQ(wheel.currentRotation(), motion.to);

    // The end comes 0.1 s after the motion, with the rotation the wheel was sent to.
    advance(4.0999);
    // The end is due at 4 + 0.1 = 4.1 s. Stopping at 4.0999 and then going on to 4.1001 pins it
    // from both sides without relying on exact floating-point sums.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(wheel.isSpinEndPending());
    advance(0.0002);
    EXPECT_EQ(takeEvents(), (Events{"end:c"}));
    EXPECT_EQ(endRotations, (std::vector<double>{motion.to}));
    EXPECT_EQ(wheel.state(), SpinWheelState::selected("c"));
    for (const WheelSlice &slice : wheel.slices()) {
        EXPECT_EQ(slice.state,
                  slice.item->id() == "c" ? WheelSliceState::hilighted : WheelSliceState::dimmed);
    }
    // Degrees in the log lines.
    EXPECT_NEAR(logger->numberAfter("debug", "Spin with animation: ").value_or(0), 3105, 1e-9);
    EXPECT_NEAR(logger->numberAfter("debug", "Targeted spin with initial rotation: ").value_or(0),
                2880, 1e-9);
    const auto lines = logger->lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto &line) {
        return line.message.starts_with("Targeted spin") &&
               line.message.ends_with(", target slice: c");
    }));
}

TEST_F(SpinEngineTest, LandingPointIsAlwaysBetweenFiveAndNinetyFourPercentOfTheTarget) {
    // Real randomness, weights shown (the weight-0 item is off the wheel), instant spins.
    SpinWheelEngine &wheel = make(weighted({1, 2, 0.5f, 3, 0}), config({.spinDuration = 0}),
                                  &ZerezozuCore::systemRandomSource());
    ASSERT_EQ(wheel.slices().size(), 4u);
    std::map<std::string, int> wins;
    double previousEnd = 0;
    constexpr int spins = 3000;
    for (int i = 0; i < spins; ++i) {
        wheel.spin();
        const FakeWheelAnimator::Motion motion = animator.last();
        // With a duration of 0 only the 0.1 s delay before the end remains. No frames are played,
        // so the three events are shouldSpin, spin and end, with no live result among them.
        advance(0.1);
        ASSERT_EQ(events.size(), 3u);
        // Cuts off the four characters of "end:" to leave the item ID.
        const std::string itemID = events.back().substr(4);
        events.clear();
        ++wins[itemID];

        const double share = shareOfSlice(sliceOf(wheel, itemID), motion.to);
        EXPECT_GE(share, 0.05 - 1e-9);
        EXPECT_LE(share, 0.94 + 1e-9);
        // Every spin starts from the last end reduced by whole turns, and ends in the turn
        // after the one that holds its natural end.
        EXPECT_DOUBLE_EQ(motion.from, std::fmod(previousEnd, 2 * pi));
        // Rounds the natural end up to a whole turn. From 1.25π it is 17.25π, or 8.625 turns,
        // which gives 9 turns = 18π; from 0 it is exactly 8 turns and stays 16π.
        const double turns = std::ceil((motion.from + 16 * pi) / (2 * pi)) * 2 * pi;
        EXPECT_GE(motion.to, turns);
        EXPECT_LT(motion.to, turns + 2 * pi);
        previousEnd = motion.to;
    }
    // Drawn by weight over the wheel list: 1 : 2 : 0.5 : 3 of 6.5; never the weight-0 item.
    EXPECT_EQ(wins.count("e"), 0u);
    // With 3000 spins the standard deviation of a share is at most about 0.009, so a margin of
    // 0.04 leaves more than four deviations and chance failures stay rare.
    EXPECT_NEAR(wins["a"] / double(spins), 1 / 6.5, 0.04);
    EXPECT_NEAR(wins["b"] / double(spins), 2 / 6.5, 0.04);
    EXPECT_NEAR(wins["c"] / double(spins), 0.5 / 6.5, 0.04);
    EXPECT_NEAR(wins["d"] / double(spins), 3 / 6.5, 0.04);
}

// The percent runs from 0 to 89, so the landing point keeps off both borders of the slice: 0 gives
// 0.05 and 89 gives 0.05 + 0.89 = 0.94.
TEST_F(SpinEngineTest, LandingPointEdgesAreFiveAndNinetyFourPercent) {
    const struct {
        std::uint64_t percent;
        double share;
    } cases[] = {{0, 0.05}, {89, 0.94}, {45, 0.5}};
    for (const auto &c : cases) {
        SpinWheelEngine &wheel = make(items({"a", "b", "c"}), config());
        scriptDraw(1, 3, c.percent);
        wheel.spin();
        EXPECT_NEAR(shareOfSlice(wheel.slices()[1], animator.last().to), c.share, 1e-9);
    }
}

TEST_F(SpinEngineTest, HiddenWeightsStillDrawByWeightAndNeverPickWeightZero) {
    // Equal slices a, b, c (weights 1, 0, 3); the draw walks the weights, not the slices.
    SpinWheelEngine &wheel = make(weighted({1, 0, 3}), config({.hideWeights = true}));
    ASSERT_EQ(wheel.slices().size(), 3u);
    // r = 4 × 0.3 = 1.2: past a (1), past b (weight 0 takes no part), inside c.
    random.push(static_cast<std::uint64_t>(0.3 * (1 << 24)));
    // This second value is the percent for the landing point. The first is pushed by hand as a
    // 24-bit fraction, because a weighted draw needs a fraction of the weight sum and not an
    // index.
    random.push(45);
    wheel.spin();
    advance(4.1);
    EXPECT_EQ(events.back(), "end:c");
}

// Negative, NaN and infinite durations become 0, while a finite one that is too long is cut to the
// maximum. The same cleaned value has to drive both the animation and the end timer, or the end
// would come apart from the motion.
TEST_F(SpinEngineTest, SpinDurationIsSanitisedForTheMotionAndTheEndAlike) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double configured;
        double used;
    } cases[] = {
        {0, 0},
        {2.5, 2.5},
        {-5, 0},
        {std::nan(""), 0},
        {inf, 0},
        {-inf, 0},
        {1e300, maximumSpinDuration},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.configured);
        SpinWheelEngine &wheel = make(items({"a", "b"}), config({.spinDuration = c.configured}));
        scriptDraw(0, 2, 10);
        wheel.spin();
        EXPECT_EQ(animator.last().animation.duration, c.used);
        takeEvents();
        // Time moves by the duration in use, not the configured one, to just before and then just
        // after the 0.1 s delay.
        advance(c.used + 0.0999);
        EXPECT_TRUE(events.empty());
        advance(0.0002);
        EXPECT_EQ(takeEvents(), (Events{"end:a"}));
    }
}

TEST_F(SpinEngineTest, OneItemRepeatedToEightSlicesLandsOnARepetitionAndLightsThemAll) {
    SpinWheelEngine &wheel = make(items({"solo"}), config({.duplicateItems = true}));
    ASSERT_EQ(wheel.slices().size(), 8u);
    // Picks the sixth of eight repetitions, so the landing point must lie in that very slice, at
    // 0.05 + 0.30 = 0.35. The result names only the item, which is why all its repetitions light
    // up afterwards.
    scriptDraw(5, 8, 30);
    wheel.spin();
    const double share = shareOfSlice(wheel.slices()[5], animator.last().to);
    EXPECT_NEAR(share, 0.35, 1e-9);
    advance(4.1);
    EXPECT_EQ(events.back(), "end:solo");
    for (const WheelSlice &slice : wheel.slices())
        EXPECT_EQ(slice.state, WheelSliceState::hilighted);
}

// The listener is asked before anything else happens, so a refusal leaves the old selection, the
// animator and the end timer as they were.
TEST_F(SpinEngineTest, RefusedSpinChangesNothing) {
    SpinWheelEngine &wheel =
        make(items({"a", "b"}), config({.initialState = SpinWheelState::selected("a")}));
    allowSpin = false;
    wheel.spin();
    EXPECT_EQ(takeEvents(), (Events{"shouldSpin"}));
    EXPECT_EQ(wheel.state(), SpinWheelState::selected("a"));
    EXPECT_TRUE(animator.motions.empty());
    EXPECT_FALSE(wheel.isSpinEndPending());
    EXPECT_TRUE(logger->has("info", "Spin cancelled by external listener"));
}

// Permission is still asked first, and noItems then takes the place of spin. In the last case the
// only positive weight belongs to a disabled item, so it must not count towards the draw even
// though hidden weights give equal slices.
TEST_F(SpinEngineTest, NoWinnerPossibleTellsTheCallerAndChangesNothing) {
    const struct {
        const char *name;
        SpinWheelItems items;
        SpinWheelConfig config;
    } cases[] = {
        {"empty", {}, config({.duplicateItems = true})},
        {"all disabled",
         {item({.id = "a", .enabled = false}), item({.id = "b", .enabled = false})},
         config()},
        {"all weight 0, shown", weighted({0, 0}), config()},
        {"all weight 0, hidden", weighted({0, 0}), config({.hideWeights = true})},
        {"only disabled weights",
         {item({.id = "a", .weight = 2, .enabled = false}), item({.id = "b", .weight = 0})},
         config({.hideWeights = true, .initialState = SpinWheelState::selected("a")})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SpinWheelEngine &wheel = make(c.items, c.config);
        // Starts each case with an empty list, so the check below sees only motions that this spin
        // would add.
        animator.motions.clear();
        wheel.spin();
        EXPECT_EQ(takeEvents(), (Events{"shouldSpin", "noItems"}));
        EXPECT_EQ(wheel.state(), c.config.initialState);
        EXPECT_TRUE(animator.motions.empty());
    }
    EXPECT_TRUE(logger->has("info", "No enabled items, notify external listener"));
}

// A new spin drops the pending end of the old one, so c is never announced. It starts from the
// first target reduced by whole turns, not from the place reached after 2 s.
TEST_F(SpinEngineTest, SecondSpinReplacesTheFirstFromItsReducedEnd) {
    SpinWheelEngine &wheel = make(items({"a", "b", "c", "d"}), config());
    scriptDraw(2, 4, 45);
    wheel.spin();
    const double firstEnd = animator.last().to;
    advance(2);
    scriptDraw(1, 4, 0);
    wheel.spin();
    EXPECT_EQ(takeEvents(), (Events{"shouldSpin", "spin", "shouldSpin", "spin"}));
    const FakeWheelAnimator::Motion second = animator.last();
    EXPECT_NEAR(second.from, std::fmod(firstEnd, 2 * pi), 1e-12); // 1.25π
    // From 1.25π the natural end is 17.25π, which rounds up to 18π. Slice b starts at 0.5π, and
    // percent 0 adds 0.05 of its 0.5π span.
    EXPECT_NEAR(second.to, 0.5 * pi + 0.5 * pi * 0.05 + 18 * pi, 1e-12);

    // This is 4.2 s after the first spin, whose end was due at 4.1 s. The second one is due at 2 +
    // 4.1 = 6.1 s, which the next step passes.
    advance(2.2); // past where the first would have ended
    EXPECT_TRUE(events.empty());
    advance(2);
    EXPECT_EQ(takeEvents(), (Events{"end:b"}));
    advance(60);
    EXPECT_TRUE(events.empty());
}

TEST_F(SpinEngineTest, ResetMidSpinGoesIdleAtOnceAndLetsTheMotionCoastSilently) {
    SpinWheelEngine &wheel = make(items({"a", "b", "c", "d"}), config());
    scriptDraw(2, 4, 45);
    wheel.spin();
    animator.frame(0.1);
    animator.frame(2.0);
    // With quarter slices of about 1.57 rad, 0.1 lies in a and 2.0 in b.
    EXPECT_EQ(takeEvents(), (Events{"shouldSpin", "spin", "result:a", "result:b"}));

    wheel.reset();
    EXPECT_EQ(wheel.state(), SpinWheelState::idle());
    EXPECT_FALSE(wheel.resultID());
    EXPECT_FALSE(wheel.isSpinEndPending());
    // The motion is not touched: it runs on, and its frames report no results.
    EXPECT_EQ(animator.motions.size(), 1u);
    EXPECT_EQ(animator.cancels, 0);
    animator.playLast();
    advance(30);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(wheel.currentRotation(), animator.last().to);
    EXPECT_TRUE(logger->has("info", "Reset wheel to idle"));
}

TEST_F(SpinEngineTest, SpinFromAFarTurnedWheelFirstReducesItsRotation) {
    SpinWheelEngine &wheel =
        make(items({"a", "b", "c", "d"}), config({.initialRotation = -3.5 * pi}));
    EXPECT_EQ(wheel.targetRotation(), -3.5 * pi);
    EXPECT_EQ(wheel.currentRotation(), 0); // until the view reports what it shows
    scriptDraw(0, 4, 45);
    wheel.spin();
    const FakeWheelAnimator::Motion motion = animator.last();
    // Reducing keeps the sign: -3.5π loses one whole turn and becomes -1.5π, logged as -270
    // degrees.
    EXPECT_NEAR(motion.from, -1.5 * pi, 1e-12);
    // x = 14.5π: the end lies in [16π, 18π).
    EXPECT_NEAR(motion.to, 16 * pi + 0.25 * pi, 1e-12);
    EXPECT_NEAR(logger->numberAfter("debug", "Reset rotation to ").value_or(0), -270, 1e-9);
}

TEST_F(SpinEngineTest, TheSameItemIsNotReportedTwiceInARowEvenAcrossSpins) {
    SpinWheelEngine &wheel = make(items({"solo"}), config({.duplicateItems = true}));
    // Idle: frames only move the rotation.
    animator.frame(1.0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(wheel.currentRotation(), 1.0);

    // The second round brings no result event, because the last reported item is still solo when
    // it starts. Only reset clears that memory, so the spin after it reports solo again.
    for (int round = 0; round < 2; ++round) {
        scriptDraw(0, 8, 45);
        wheel.spin();
        animator.playLast();
        advance(4.1);
    }
    EXPECT_EQ(takeEvents(), (Events{"shouldSpin", "spin", "result:solo", "end:solo", "shouldSpin",
                                    "spin", "end:solo"}));
    wheel.reset();
    scriptDraw(0, 8, 45);
    wheel.spin();
    animator.playLast();
    EXPECT_EQ(takeEvents(), (Events{"shouldSpin", "spin", "result:solo"}));
}

TEST_F(SpinEngineTest, SlicesFollowTheItemsStateAndConfigurationByTheirEquality) {
    SpinWheelEngine &wheel = make(items({"a", "b"}), config());
    int rebuilt = 0;
    int stateChanges = 0;
    wheel.setOnSlicesChanged([&] { ++rebuilt; });
    wheel.setOnStateChanged([&] { ++stateChanges; });

    wheel.setItems(items({"a", "b"})); // equal items: nothing to rebuild
    // The palette differs in name and colours but has the same id, so the configuration counts as
    // equal and the slices are kept.
    wheel.setConfig(config({.palette = WheelPalette("vibrant", "Other", {Qt::black})}));
    EXPECT_EQ(rebuilt, 0);
    wheel.setItems(items({"a", "b", "c"}));
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(wheel.slices().size(), 3u);
    wheel.setConfig(config({.duplicateItems = true}));
    EXPECT_EQ(rebuilt, 2);
    EXPECT_EQ(wheel.slices().size(), 9u);
    // A new initial state does not touch the running wheel.
    wheel.setConfig(
        config({.duplicateItems = true, .initialState = SpinWheelState::selected("a")}));
    EXPECT_EQ(wheel.state(), SpinWheelState::idle());
    EXPECT_EQ(stateChanges, 0);

    scriptDraw(0, 9, 45);
    wheel.spin();
    advance(4.1);
    EXPECT_EQ(stateChanges, 2); // spinning, then selected
    // The draw hit slice 0, but three items on nine slices put a at index 3 as well, and it must
    // light up too.
    EXPECT_EQ(wheel.slices()[3].state, WheelSliceState::hilighted);
}

// The callback starts a spin while the engine is still handling the end of the last one, so
// finishing the old spin must not drop the new spin's pending end. At 1.1 s per spin, all three
// ends fit well within the 10 s.
TEST_F(SpinEngineTest, CallbacksMayStartTheNextSpin) {
    SpinWheelEngine &wheel = make(items({"a", "b"}), config({.spinDuration = 1}));
    int ends = 0;
    wheel.setOnSpinEnd([&](const SpinWheelItemPtr &, double) {
        if (++ends < 3) {
            scriptDraw(1, 2, 45);
            wheel.spin();
        }
    });
    scriptDraw(0, 2, 45);
    wheel.spin();
    advance(10);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(wheel.state(), SpinWheelState::selected("b"));
}

TEST_F(SpinEngineTest, LogsOnlyDebugAndInfoFromItsOwnSourceFile) {
    SpinWheelEngine &wheel = make(items({"a", "b"}), config());
    scriptDraw(0, 2, 45);
    wheel.spin();
    advance(4.1);
    wheel.reset();
    const auto lines = logger->lines();
    // Without lines the loop below would pass while checking nothing.
    ASSERT_FALSE(lines.empty());
    for (const auto &line : lines) {
        EXPECT_TRUE(line.level == "debug" || line.level == "info") << line.message;
        EXPECT_TRUE(line.file.ends_with("SpinWheelEngine.cpp")) << line.file;
    }
}
