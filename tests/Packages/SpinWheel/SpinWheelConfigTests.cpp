/*
 * Checks that a wheel configuration is changed only by copying, and what counts as equal between
 * two of them. The tests make a base, pass a set of optional changes to copyWith and compare the
 * copy with the base through its equality operator. Since that equality looks at palettes and
 * themes by id only, the tests read fields directly where a replaced value itself matters.
 */
#include "Packages/SpinWheel/Sources/Config/SpinWheelConfig.h"
#include "TestConfig.h"

#include <gtest/gtest.h>
#include <numbers>

using namespace SpinWheel;
using SpinWheelTesting::config;
using SpinWheelTesting::theme;

TEST(SpinWheelConfigTest, CopyWithKeepsWhatIsAbsentAndReplacesWhatIsGiven) {
    // Each value here differs from the one given for the same field in the full replacement below,
    // so a field that copyWith forgot to replace would show up.
    const SpinWheelConfig base(true, false, 3.5, true, WheelPalette::pink(), theme("t"),
                               std::numbers::pi, SpinWheelState::selected("x"));
    EXPECT_EQ(base.copyWith(), base);
    EXPECT_EQ(base.copyWith({}), base);

    const SpinWheelConfig hidden = base.copyWith({.hideWeights = true});
    EXPECT_TRUE(hidden.hideWeights);
    // Going back to false must restore the base: an optional that holds false is a given value,
    // not an absent one.
    EXPECT_EQ(hidden.copyWith({.hideWeights = false}), base);
    EXPECT_TRUE(hidden.duplicateItems);
    EXPECT_EQ(hidden.spinDuration, 3.5);
    EXPECT_EQ(hidden.palette.id(), "pink");
    EXPECT_EQ(hidden.initialState, SpinWheelState::selected("x"));

    // Any present value replaces, including the "plain" ones.
    const SpinWheelConfig all = base.copyWith({.duplicateItems = false,
                                               .hideWeights = true,
                                               .spinDuration = 0,
                                               .allowsDragToSpin = false,
                                               .palette = WheelPalette::blue(),
                                               .theme = theme("other"),
                                               .initialRotation = 0,
                                               .initialState = SpinWheelState::idle()});
    EXPECT_FALSE(all.duplicateItems);
    EXPECT_TRUE(all.hideWeights);
    EXPECT_EQ(all.spinDuration, 0);
    EXPECT_FALSE(all.allowsDragToSpin);
    EXPECT_EQ(all.palette.id(), "blue");
    EXPECT_EQ(all.theme.id, "other");
    EXPECT_EQ(all.initialRotation, 0);
    EXPECT_EQ(all.initialState, SpinWheelState::idle());
    // The receiver is untouched.
    EXPECT_EQ(base.initialState, SpinWheelState::selected("x"));
}

TEST(SpinWheelConfigTest, PalettesAndThemesCompareByIdAlone) {
    const SpinWheelConfig base = config();
    // Shares its id with the palette of config() but has another name and other colours, so the
    // copy must still equal the base.
    const WheelPalette repainted("vibrant", "Another", {QColor(Qt::black)});
    EXPECT_EQ(base.copyWith({.palette = repainted}), base);
    EXPECT_EQ(base.copyWith({.theme = theme("plain", 42)}), base);

    EXPECT_NE(base.copyWith({.palette = WheelPalette::pastel()}), base);
    EXPECT_NE(base.copyWith({.theme = theme("fancy")}), base);
}

TEST(SpinWheelConfigTest, EveryPlainFieldTakesPartInEquality) {
    const SpinWheelConfig base = config();
    // Each entry changes one field, so a field missing from the equality operator fails by itself.
    // The duration 4.0001 against the default 4 also shows that no tolerance is applied.
    const SpinWheelConfig::Changes changes[] = {
        {.duplicateItems = true}, {.hideWeights = true},
        {.spinDuration = 4.0001}, {.allowsDragToSpin = false},
        {.initialRotation = 0.5}, {.initialState = SpinWheelState::spinning()},
    };
    for (const auto &change : changes)
        EXPECT_NE(base.copyWith(change), base);
}
