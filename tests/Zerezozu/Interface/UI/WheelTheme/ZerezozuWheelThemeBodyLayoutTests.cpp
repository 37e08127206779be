/*
 * Checks the pure geometry that splits an area between the display and the wheel. One call to
 * compute gives the spacing, the direction and both rectangles, with no window involved. The table
 * covers sizes and centring, the second test the order of the regions and the gap between them.
 */
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeBodyLayout.h"

#include <gtest/gtest.h>

namespace {

// The parts add up to the content. Low phone: 0.6 · 484 = 290.4 for the wheel and 193.6 for the
// display, with 16 between them 500. Tablet: 0.7 · 1334 = 933.8 and 400.2, with 32 between them
// 1366. At 900 high the display stops at 600: 600 + 32 + 900 = 1532, which leaves 234 free on each
// side.
TEST(ZerezozuWheelThemeBodyLayoutTest, WorkedCases) {
    const struct {
        const char *name;
        QSizeF area;
        double spacing;
        QSizeF content;
        bool vertical;
        QSizeF display;
        QSizeF wheel;
    } cases[] = {
        // Fits: 16 + 390 / 0.6 = 666.
        {"phone", {390, 700}, 16, {390, 666}, true, {390, 260}, {390, 390}},
        // Too low: 0.6 · (500 − 16) wide.
        {"low phone", {390, 500}, 16, {290.4, 500}, true, {290.4, 193.6}, {290.4, 290.4}},
        // Landscape, too narrow for 16 + 700 / 0.6.
        {"landscape", {1000, 700}, 16, {1000, 590.4}, false, {393.6, 590.4}, {590.4, 590.4}},
        // Tall: 32 and 0.7; the display is capped at 600 wide.
        {"tablet", {1024, 1366}, 32, {933.8, 1366}, true, {600, 400.2}, {933.8, 933.8}},
        // A square is laid out side by side: 16 + 300 / 0.6 = 516 > 300.
        {"square", {300, 300}, 16, {300, 170.4}, false, {113.6, 170.4}, {170.4, 170.4}},
        // Exactly 900 high counts as tall.
        {"900 high", {2000, 900}, 32, {1532, 900}, false, {600, 900}, {900, 900}},
        // A needed height equal to the area keeps the first alternative.
        {"exact fit", {300, 516}, 16, {300, 516}, true, {300, 200}, {300, 300}},
    };
    for (const auto &testCase : cases) {
        const ZerezozuWheelThemeBodyLayout layout =
            ZerezozuWheelThemeBodyLayout::compute(testCase.area);
        // The spacing is one of two whole numbers, so it is compared tightly. The sizes come from
        // factors such as 0.6 that binary fractions cannot hold exactly, hence the 1e-9 below.
        EXPECT_DOUBLE_EQ(layout.spacing, testCase.spacing) << testCase.name;
        EXPECT_NEAR(layout.content.width(), testCase.content.width(), 1e-9) << testCase.name;
        EXPECT_NEAR(layout.content.height(), testCase.content.height(), 1e-9) << testCase.name;
        EXPECT_EQ(layout.vertical, testCase.vertical) << testCase.name;
        EXPECT_NEAR(layout.displayRect.width(), testCase.display.width(), 1e-9) << testCase.name;
        EXPECT_NEAR(layout.displayRect.height(), testCase.display.height(), 1e-9) << testCase.name;
        EXPECT_NEAR(layout.wheelRect.width(), testCase.wheel.width(), 1e-9) << testCase.name;
        EXPECT_NEAR(layout.wheelRect.height(), testCase.wheel.height(), 1e-9) << testCase.name;
        // The composition sits in the middle of the area.
        const QRectF both = layout.displayRect.united(layout.wheelRect);
        EXPECT_NEAR(both.center().x(), testCase.area.width() / 2, 1e-9) << testCase.name;
        EXPECT_NEAR(both.center().y(), testCase.area.height() / 2, 1e-9) << testCase.name;
    }
}

TEST(ZerezozuWheelThemeBodyLayoutTest, RegionsFollowEachOtherWithTheSpacing) {
    // The content is 666 of 700 high, so 17 stays free above and below: the display runs from 17
    // to 277, the wheel from 293 to 683.
    const ZerezozuWheelThemeBodyLayout portrait = ZerezozuWheelThemeBodyLayout::compute({390, 700});
    EXPECT_NEAR(portrait.wheelRect.top() - portrait.displayRect.bottom(), 16, 1e-9);
    EXPECT_NEAR(portrait.displayRect.center().x(), 195, 1e-9);

    const ZerezozuWheelThemeBodyLayout landscape =
        ZerezozuWheelThemeBodyLayout::compute({1000, 700});
    // Side by side the content fills the width: the display ends at 393.6 and the wheel starts at
    // 409.6.
    EXPECT_NEAR(landscape.wheelRect.left() - landscape.displayRect.right(), 16, 1e-9);
    EXPECT_LT(landscape.displayRect.left(), landscape.wheelRect.left()) << "the display leads";
}

} // namespace
