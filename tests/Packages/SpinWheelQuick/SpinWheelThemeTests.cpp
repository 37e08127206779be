#include "Packages/SpinWheel/Quick/Themes/DefaultWheelSlice.h"
#include "Packages/SpinWheel/Quick/Themes/EdgeLighting.h"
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
        EXPECT_DOUBLE_EQ(sliceRadius(300, padding), 150 - test.padding) << test.id;
    }
    EXPECT_FALSE(SpinWheelThemes::defaultTheme().containerColor);
    EXPECT_TRUE(SpinWheelThemes::alloy().containerColor);
    EXPECT_TRUE(SpinWheelThemes::instrument().containerColor);
}

TEST(SpinWheelThemesTest, DefaultOutlineWidthGrowsInHalfPointsFromHalfToTwo) {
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
        QTest::mouseMove(scene.window, QPoint(3, 3));
        QTest::mouseRelease(scene.window, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(spun.count(), 0);
        QTest::mouseClick(scene.window, Qt::LeftButton, {}, centre);
        EXPECT_EQ(spun.count(), 1);
    }
}

TEST(SpinWheelThemeButtonTest, TheDefaultArrowGrowsWhileHeldAndSpringsBack) {
    WheelScene scene;
    const QPoint centre = scene.wheel->wheelRect().center().toPoint();
    QTest::mousePress(scene.window, Qt::LeftButton, {}, centre);
    scene.advance(1.1);
    EXPECT_NEAR(scene.wheel->buttonScale(), 1.1, 1e-9);
    QTest::mouseRelease(scene.window, Qt::LeftButton, {}, centre);
    scene.advance(2);
    EXPECT_NEAR(scene.wheel->buttonScale(), 1.0, 1e-9);
}

} // namespace
