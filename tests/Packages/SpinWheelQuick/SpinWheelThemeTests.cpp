/*
 * Checks the numbers that the built-in themes and the Instrument button style hand to the wheel,
 * then how real buttons respond to input. The value tests run tables of inputs and expected
 * results through padding, outline width, lighting opacity and key size. The wheel scenes send
 * mouse events to a live wheel and step a virtual clock, while the QML button is changed through
 * its properties and polled until its scale arrives. Each test builds its own scene, so no wheel
 * state passes between tests.
 */
#include "Packages/SpinWheel/Quick/Themes/DefaultWheelSlice.h"
#include "Packages/SpinWheel/Quick/Themes/EdgeLighting.h"
#include "Packages/SpinWheel/Quick/Themes/InstrumentButtonStyle.h"
#include "WheelScene.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace SpinWheel;
using SpinWheelQuickTesting::ColorItem;
using SpinWheelQuickTesting::WheelScene;

namespace {

// The theme is held as a function and built inside the loop. The id serves both as the expected
// theme id and as the label on a failed check.
struct PaddingCase {
    const char *id;
    std::function<SpinWheelTheme()> make;
    double padding; // for a wheel 300 wide
};

TEST(SpinWheelThemesTest, BuiltInThemesPadTheirSlicesByTheWheelWidth) {
    const PaddingCase cases[] = {
        {"default", SpinWheelThemes::defaultTheme, 7},
        {"alloy", SpinWheelThemes::alloy, 0},
        {"instrument", SpinWheelThemes::instrument, 3},
    };
    for (const PaddingCase &test : cases) {
        const SpinWheelTheme theme = test.make();
        EXPECT_EQ(theme.id, test.id);
        // The width alone decides, also for a wheel that is not square.
        const double padding = theme.contentPadding(SpinWheelContentContext{QSizeF(300, 200)});
        EXPECT_DOUBLE_EQ(padding, test.padding) << test.id;
        // The slice radius is half the wheel's width less the padding, so the default theme gets
        // 150 - 7 = 143.
        EXPECT_DOUBLE_EQ(sliceRadius(300, padding), 150 - test.padding) << test.id;
    }
    EXPECT_FALSE(SpinWheelThemes::defaultTheme().containerColor);
    EXPECT_TRUE(SpinWheelThemes::alloy().containerColor);
    EXPECT_TRUE(SpinWheelThemes::instrument().containerColor);
}

TEST(SpinWheelThemesTest, DefaultOutlineWidthGrowsInHalfPointsFromHalfToTwo) {
    // The steps lie 75 apart, at 112.5, 187.5 and 262.5, and a radius exactly on a step already
    // takes the wider line: 112 gives 0.5, 112.5 gives 1. The end rows pin the limits, 0.5 at
    // radius 50 and 2 at radius 1000.
    const std::pair<double, double> cases[] = {
        {50, 0.5}, {112, 0.5}, {112.5, 1}, {143, 1}, {187.5, 1.5}, {262.5, 2}, {1000, 2},
    };
    for (const auto &[radius, width] : cases)
        EXPECT_DOUBLE_EQ(DefaultWheelSlice::separatorWidth(radius), width) << radius;
}

TEST(SpinWheelThemesTest, EdgeLightingOpacityFollowsDepthAndStrength) {
    struct Case {
        double depth, strength, opacity;
    };
    // The sign of the depth does not matter, and strength is held to 0 to 1, so 2 acts as 1 and -1
    // gives 0. Depth 16 at half strength gives 0.48 × 0.5 = 0.24, the same base as depth 8. A flat
    // edge gives 0.48 / 0.35, about 1.37, so the result may exceed 1. A NaN depth counts as 0 and
    // a NaN strength as none.
    const Case cases[] = {
        {8, 1, 0.48},        {-8, 1, 0.48},   {8, 2, 0.48},          {8, -1, 0},
        {0, 1, 0.48 / 0.35}, {16, 0.5, 0.24}, {NAN, 1, 0.48 / 0.35}, {8, NAN, 0},
    };
    for (const Case &test : cases)
        EXPECT_NEAR(edgeLightingOpacity(test.depth, test.strength), test.opacity, 1e-12)
            << test.depth << " " << test.strength;
}

// The Alloy and Instrument buttons are plain buttons: a release off the button does not spin,
// one on it does (unlike the default arrow, which spins on every release).
TEST(SpinWheelThemeButtonTest, PlainButtonsSpinOnlyWhenReleasedOnThem) {
    for (const auto &make : {SpinWheelThemes::alloy, SpinWheelThemes::instrument}) {
        // A new scene for each theme, because a wheel takes its starting state from the first
        // configuration it receives.
        WheelScene scene;
        SpinWheelItems items;
        for (const char *id : {"a", "b", "c"})
            items.push_back(std::make_shared<const ColorItem>(id, Qt::red, id));
        scene.wheel->setItems(items);
        scene.wheel->setConfig(SpinWheelConfig(false, true, 3, true, WheelPalette::defaultPalette(),
                                               make(), 0, SpinWheelState::idle()));
        QSignalSpy spun(scene.wheel, &SpinWheelView::spun);
        const QPoint centre = scene.wheel->mapToScene(scene.wheel->wheelRect().center()).toPoint();
        QTest::mousePress(scene.window, Qt::LeftButton, {}, centre);
        EXPECT_TRUE(scene.wheel->isButtonPressed());
        // The corner lies outside the disc, so this release cannot land on the button.
        QTest::mouseMove(scene.window, QPoint(3, 3));
        QTest::mouseRelease(scene.window, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(spun.count(), 0);
        // The same wheel must still spin on an ordinary click, which shows that the zero above
        // came from where the release fell and not from a button that ignores input.
        QTest::mouseClick(scene.window, Qt::LeftButton, {}, centre);
        EXPECT_EQ(spun.count(), 1);
    }
}

TEST(SpinWheelThemeButtonTest, TheDefaultArrowGrowsWhileHeldAndSpringsBack) {
    WheelScene scene;
    const QPoint centre = scene.wheel->wheelRect().center().toPoint();
    QTest::mousePress(scene.window, Qt::LeftButton, {}, centre);
    // The clock is virtual, so holding for 1.1 seconds takes no real waiting. The wheel has no
    // items here: the button's growth does not depend on them.
    scene.advance(1.1);
    EXPECT_NEAR(scene.wheel->buttonScale(), 1.1, 1e-9);
    QTest::mouseRelease(scene.window, Qt::LeftButton, {}, centre);
    scene.advance(2);
    EXPECT_NEAR(scene.wheel->buttonScale(), 1.0, 1e-9);
}

} // namespace

namespace {

TEST(InstrumentButtonStyleTest, PressedLookLabelColourAndKeySize) {
    using SpinWheel::InstrumentButtonStyle;
    const QColor foreground(10, 20, 30);
    // Only the kind and the selection vary between the cases; the other arguments stay fixed.
    const auto style = [&](InstrumentButtonStyle::Kind kind, bool selected) {
        return InstrumentButtonStyle::instrument(kind, Qt::lightGray, foreground, 4, 2, selected);
    };
    const struct {
        bool selected, enabled, pressed, active;
    } looks[] = {
        // A disabled button never looks pressed, held or selected.
        {false, false, true, false},
        {true, false, false, false},
        // Selected looks pressed at rest and stays so while held.
        {true, true, false, true},
        {true, true, true, true},
        {false, true, true, true},
        {false, true, false, false},
    };
    // Active means enabled and either selected or pressed, and the scale must follow it exactly:
    // 0.97 when active, otherwise 1.
    for (const auto &look : looks) {
        const InstrumentButtonStyle button =
            style(InstrumentButtonStyle::Kind::icon, look.selected);
        EXPECT_EQ(button.isActive(look.enabled, look.pressed), look.active);
        EXPECT_DOUBLE_EQ(button.scale(look.enabled, look.pressed), look.active ? 0.97 : 1);
    }
    const InstrumentButtonStyle plain = style(InstrumentButtonStyle::Kind::text, false);
    // The arguments are enabled, then pressed. Disabled wins over pressed, so the first case is
    // grey and not red.
    EXPECT_EQ(plain.labelColor(false, true), QColor(0x8E, 0x8E, 0x93));
    EXPECT_EQ(plain.labelColor(true, true), QColor(0xFF, 0x3B, 0x30));
    EXPECT_EQ(plain.labelColor(true, false), foreground);
    // At least 44 × 44; a title gets 12 on each side.
    EXPECT_EQ(style(InstrumentButtonStyle::Kind::icon, false).keySize({20, 20}), QSizeF(44, 44));
    EXPECT_EQ(plain.keySize({20, 20}), QSizeF(44, 44));
    // The padding is added before the minimum applies: 80 + 12 + 12 = 104 wide, while a height of
    // 22 is raised to 44. In the case above, 20 + 24 is exactly 44, and below, a height of 50 is
    // kept.
    EXPECT_EQ(plain.keySize({80, 22}), QSizeF(104, 44));
    EXPECT_EQ(plain.keySize({80, 50}), QSizeF(104, 50));
}

} // namespace

namespace {

// The QML button over the style: a key of at least 44 × 44 whose cap goes down to 0.97 when
// selected, and never while disabled.
class ButtonScene : public QuickScene {
public:
    QQuickItem *load() {
        return loadItem("import QtQuick\nimport SpinWheel\nInstrumentButton { text: \"Go\" }",
                        QSize(200, 100));
    }
};

TEST(InstrumentButtonStyleTest, TheQmlButtonSinksWhenSelectedButNotWhenDisabled) {
    ButtonScene scene;
    QQuickItem *const button = scene.load();
    ASSERT_NE(button, nullptr);
    EXPECT_GE(button->implicitWidth(), 44);
    EXPECT_GE(button->implicitHeight(), 44);
    EXPECT_DOUBLE_EQ(button->property("capScale").toDouble(), 1);
    button->setProperty("isSelected", true);
    // The scale may take time to arrive, so this polls while events are processed, for up to two
    // seconds, and allows for rounding.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::abs(button->property("capScale").toDouble() - 0.97) < 1e-9; }, 2000));
    // The button is still selected here, so the cap can only return to 1 if being disabled
    // outweighs the selection. The active flag must change at once; the scale is given time.
    button->setEnabled(false);
    EXPECT_FALSE(button->property("active").toBool());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::abs(button->property("capScale").toDouble() - 1) < 1e-9; }, 2000));
}

} // namespace
