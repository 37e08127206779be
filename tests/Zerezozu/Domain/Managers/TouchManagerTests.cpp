#include "Zerezozu/Domain/Managers/TouchManager.h"
#include "tests/Support/ModelCheck.h"
#include "tests/ZerezozuCore/ScriptedRandomSource.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <set>

namespace {

QString id(int n) {
    return QStringLiteral("T%1").arg(n);
}

std::vector<TouchDotState> states(const TouchManager &manager) {
    std::vector<TouchDotState> result;
    for (const TouchData &touch : manager.touches()) {
        result.push_back(touch.state);
    }
    return result;
}

} // namespace

// The first touch of a game shuffles both lists; touch i takes colour i mod 8 and emoji
// i mod 32, so the ninth repeats the first colour with an emoji of its own.
TEST(TouchManager, EachTouchOfAGameTakesTheNextColourAndEmojiOfAFreshShuffle) {
    TouchManager manager;
    const ModelCheck check(&manager);
    ASSERT_EQ(manager.colorPalette().size(), 8u);
    ASSERT_EQ(manager.emojis().size(), 32u);
    EXPECT_EQ(manager.colorPalette().front(), UIColor::accent());
    EXPECT_EQ(manager.emojis().front(), QString::fromUtf8("😎"));
    EXPECT_EQ(manager.emojis().back(), QString::fromUtf8("🐠"));
    EXPECT_EQ(std::set<QString>(manager.emojis().begin(), manager.emojis().end()).size(), 32u);

    for (int n = 0; n < 9; ++n) {
        manager.addTouch(id(n), QPointF(n, n));
    }
    const auto &touches = manager.touches();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        EXPECT_EQ(touches[i].color, manager.colorPalette()[i % 8]);
        EXPECT_EQ(touches[i].emoji, manager.emojis()[i]);
        EXPECT_EQ(touches[i].state, TouchDotState::normal);
    }
    EXPECT_EQ(touches[8].color, touches[0].color);
    EXPECT_NE(touches[8].emoji, touches[0].emoji);
    std::set<QRgb> firstEight;
    for (std::size_t i = 0; i < 8; ++i) {
        firstEight.insert(touches[i].color.light.rgba());
    }
    EXPECT_EQ(firstEight.size(), 8u);

    // A new game (the list emptied) draws again from the random source: scripted here, so
    // the orders are known. Fisher–Yates takes one draw per swap, 7 for the colours and 31
    // for the emojis; draws of 0 (each given as the bound itself, which no rejection drops)
    // rotate each list by one place.
    manager.removeAll();
    const std::vector<DynamicColor> before = manager.colorPalette();
    const std::vector<QString> emojisBefore = manager.emojis();
    std::vector<std::uint64_t> draws;
    for (const std::uint64_t size : {8, 32}) {
        for (std::uint64_t bound = size; bound > 1; --bound) {
            draws.push_back(bound);
        }
    }
    ZerezozuCore::Testing::ScriptedRandomSource zeros(draws);
    {
        const ZerezozuCore::ScopedRandomSource scoped(zeros);
        manager.addTouch(id(100), {});
    }
    EXPECT_EQ(zeros.bytesLeft(), 0u);
    EXPECT_EQ(manager.emojis()[0], emojisBefore[1]);
    EXPECT_EQ(manager.colorPalette()[0], before[1]);
    EXPECT_EQ(manager.colorPalette()[7], before[0]);
    EXPECT_EQ(manager.touches()[0].color, before[1]);
}

// A, B, C; B lifted; the new touch D takes index 2 and so C's colour and emoji.
TEST(TouchManager, ATouchAfterARemovalTakesTheColourOfItsPlace) {
    TouchManager manager;
    const ModelCheck check(&manager);
    for (int n = 0; n < 3; ++n) {
        manager.addTouch(id(n), {});
    }
    const TouchData c = manager.touches()[2];
    manager.removeTouches(id(1));
    manager.addTouch(id(3), {});
    ASSERT_EQ(manager.count(), 3);
    EXPECT_EQ(manager.touches()[2].id, id(3));
    EXPECT_EQ(manager.touches()[2].color, c.color);
    EXPECT_EQ(manager.touches()[2].emoji, c.emoji);
}

// The states of a roll and a result, and the changes that change nothing.
TEST(TouchManager, HighlightDimAndResetSetTheStatesAndStrayCallsChangeNothing) {
    using enum TouchDotState;
    TouchManager manager;
    const ModelCheck check(&manager);
    manager.removeLastTouch();
    manager.moveTouch(id(9), {5, 5});
    EXPECT_EQ(manager.count(), 0);
    for (int n = 0; n < 3; ++n) {
        manager.addTouch(id(n), {});
    }
    manager.highlight({1});
    EXPECT_EQ(states(manager), (std::vector{normal, highlighted, normal}));
    // An index equal to the count is skipped; the others still go back to normal.
    manager.highlight({2, 3});
    EXPECT_EQ(states(manager), (std::vector{normal, normal, highlighted}));
    manager.dimUnselected();
    EXPECT_EQ(states(manager), (std::vector{dimmed, dimmed, highlighted}));
    manager.resetStates();
    EXPECT_EQ(states(manager), (std::vector{normal, normal, normal}));

    QSignalSpy changed(&manager, &TouchManager::touchesChanged);
    manager.moveTouch(id(1), {40, 60});
    EXPECT_EQ(manager.touches()[1].position, QPointF(40, 60));
    EXPECT_EQ(manager.data(manager.index(1), TouchManager::PositionRole).toPointF(),
              QPointF(40, 60));
    manager.moveTouch(id(7), {1, 1});
    manager.removeTouches(id(7));
    EXPECT_EQ(changed.size(), 1);
    manager.removeLastTouch();
    EXPECT_EQ(manager.count(), 2);
    EXPECT_EQ(manager.touches().back().id, id(1));
}
