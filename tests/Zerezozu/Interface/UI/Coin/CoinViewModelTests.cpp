#include "Zerezozu/Interface/UI/Coin/CoinOptionViewModel.h"
#include "Zerezozu/Interface/UI/Coin/CoinSceneController.h"
#include "Zerezozu/Interface/UI/Coin/CoinViewModel.h"
#include "tests/Zerezozu/Interface/UI/Number/NumberToolTestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <vector>

using ToolTest::drawing;
using ToolTest::Tools;
using ZerezozuCore::ScopedRandomSource;
using ZerezozuCore::Testing::ScriptedRandomSource;

namespace {

std::unique_ptr<CoinViewModel> makeModel(Tools &tools) {
    return std::make_unique<CoinViewModel>(
        &tools.preferences(), CoinViewModel::Environment{.scheduler = &tools.time().scheduler(),
                                                         .playSound = [](SoundType) {},
                                                         .recordUse = tools.recordUse(),
                                                         .storage = &tools.history()});
}

} // namespace

// Each row: the first draws of successive flips (and the second draws the rule makes), and the
// sides that come up. The draw that would give a fifth equal result in a row is made again once.
TEST(CoinViewModelTest, AntiStreakRule) {
    struct Case {
        const char *name;
        std::vector<std::uint64_t> draws;
        std::vector<int> results;
        int streakAfter;
    };
    const auto d = [](int side) { return drawing(2, std::uint64_t(side)); };
    const std::vector<Case> cases = {
        {"four heads are drawn plainly", {d(0), d(0), d(0), d(0)}, {0, 0, 0, 0}, 3},
        {"the fifth is drawn again: tails",
         {d(0), d(0), d(0), d(0), d(0), d(1)},
         {0, 0, 0, 0, 1},
         0},
        {"the second draw stands: heads", {d(0), d(0), d(0), d(0), d(0), d(0)}, {0, 0, 0, 0, 0}, 0},
        {"heads after three tails", {d(1), d(1), d(1), d(0)}, {1, 1, 1, 0}, 0},
    };
    for (const Case &c : cases) {
        Tools tools;
        auto model = makeModel(tools);
        ScriptedRandomSource source(c.draws);
        ScopedRandomSource scope(source);
        std::vector<int> results;
        for (std::size_t i = 0; i < c.results.size(); ++i) {
            model->flip();
            results.push_back(model->lastResult());
            model->flipDidEnd();
        }
        EXPECT_EQ(results, c.results) << c.name;
        EXPECT_EQ(model->repeatResultCount(), c.streakAfter) << c.name;
        EXPECT_EQ(source.bytesLeft(), 0u) << c.name;
    }
}

// The flip is counted, recorded and used once, however often the coin reports landing, and a
// flip asked for while one runs changes nothing.
TEST(CoinViewModelTest, FlipCountsOnce) {
    Tools tools;
    auto model = makeModel(tools);
    {
        ScriptedRandomSource source({drawing(2, 1)});
        ScopedRandomSource scope(source);
        model->flip();
        EXPECT_TRUE(model->isAnimating());
        EXPECT_EQ(model->targetFlipSide(), CoinSide::tails);
        model->flip(); // ignored: nothing more is drawn
        model->flipDidEnd();
        model->flipDidEnd();
    }
    // The record is made (with its new id) when its task runs.
    tools.time().runDue();
    EXPECT_EQ(model->tailCount(), 1);
    EXPECT_EQ(model->headCount(), 0);
    EXPECT_FALSE(model->isAnimating());
    EXPECT_FALSE(model->targetFlipSide());
    EXPECT_EQ(tools.records<CoinHistory>().size(), 1u);
    EXPECT_EQ(tools.uses(), 1);
}

TEST(CoinViewModelTest, CountersSurviveAndResetKeepsTheRunningFlip) {
    Tools tools;
    {
        auto model = makeModel(tools);
        ScriptedRandomSource source({drawing(2, 0), drawing(2, 0)});
        ScopedRandomSource scope(source);
        model->flip();
        model->flipDidEnd();
        model->flip();
        model->resetCounters();
        EXPECT_EQ(model->headCount(), 0);
        model->flipDidEnd();
        EXPECT_EQ(model->headCount(), 1) << "the running flip still counts";
    }
    auto later = makeModel(tools);
    EXPECT_EQ(later->headCount(), 1);
    EXPECT_EQ(later->tailCount(), 0);
    EXPECT_EQ(later->lastResult(), -1) << "the streak starts afresh";
}

// The record carries the design stored when its task runs; the coin follows the preference.
TEST(CoinViewModelTest, HistoryCarriesTheDesignOfItsTime) {
    Tools tools;
    auto model = makeModel(tools);
    CoinOptionViewModel options;
    options.setPreferenceStore(&tools.preferences());
    {
        ScriptedRandomSource source({drawing(2, 0)});
        ScopedRandomSource scope(source);
        model->flip();
        model->flipDidEnd();
    }
    options.select(QStringLiteral("pirate"));
    EXPECT_EQ(model->coinType(), CoinType::pirate);
    tools.time().runDue();
    const auto records = tools.records<CoinHistory>();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].coinType(), CoinType::pirate);
    EXPECT_EQ(records[0].result(), CoinSide::heads);
}

// When the scene starts a flip and whether it reports the end: each step sets the side (or
// reports the animation `flip` stopped) and says what the owner hears.
TEST(CoinSceneControllerTest, AFlipIsReportedOnceThroughResetAndRerender) {
    CoinSceneController controller;
    QSignalSpy started(&controller, &CoinSceneController::flipStarted);
    QSignalSpy ended(&controller, &CoinSceneController::flipEnded);

    controller.setTargetFlipSide(CoinSide::heads);
    ASSERT_EQ(started.count(), 1);
    const int first = started.at(0).at(0).toInt();
    controller.setTargetFlipSide(CoinSide::heads); // a re-render with the same side
    EXPECT_EQ(started.count(), 1);

    controller.setTargetFlipSide(CoinSide::tails); // replaced
    ASSERT_EQ(started.count(), 2);
    const int second = started.at(1).at(0).toInt();
    controller.animationStopped(first);
    EXPECT_EQ(ended.count(), 0) << "a replaced flip's end is not reported";
    controller.animationStopped(second);
    controller.animationStopped(second);
    EXPECT_EQ(ended.count(), 1);

    controller.setTargetFlipSide(std::nullopt);
    controller.setTargetFlipSide(CoinSide::tails); // from none: a new flip
    ASSERT_EQ(started.count(), 3);
    const int third = started.at(2).at(0).toInt();
    controller.setTargetFlipSide(std::nullopt); // reset while it runs
    controller.animationStopped(third);
    EXPECT_EQ(ended.count(), 1) << "a reset flip's end is not reported";
}

TEST(CoinSceneControllerTest, MissingAssetsEndTheFlipAtOnce) {
    CoinSceneController controller;
    controller.setCoinType(QStringLiteral("nickel"));
    EXPECT_FALSE(controller.hasCoin());
    QSignalSpy started(&controller, &CoinSceneController::flipStarted);
    QSignalSpy ended(&controller, &CoinSceneController::flipEnded);
    controller.setTargetFlipSide(CoinSide::heads);
    EXPECT_TRUE(ended.wait(1000));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(started.count(), 0);
    EXPECT_FALSE(controller.isFlipping());
}

TEST(CoinSceneControllerTest, FlipPlansLandOnTheAskedSide) {
    constexpr double pi = std::numbers::pi;
    for (const CoinSide side : {CoinSide::heads, CoinSide::tails}) {
        for (const int extra : {0, 1}) {
            const CoinFlipPlan plan = CoinFlipPlan::make(side, extra);
            const int expected = 2 * (4 + extra) + (side == CoinSide::tails ? 1 : 0);
            EXPECT_EQ(plan.halfTurns, expected);
            EXPECT_NEAR(plan.finalAngle, expected * pi + pi / 12, 1e-4);
            EXPECT_NEAR(plan.peakHeight, expected / 3.0 + 4, 1e-5);
            // Heads ends facing the camera (whole turns), tails after an odd half-turn.
            EXPECT_EQ(plan.halfTurns % 2, side == CoinSide::tails ? 1 : 0);
        }
    }
    EXPECT_NEAR(CoinSceneController::startAngle(8 * pi + pi / 12), pi / 12, 1e-9);
}
