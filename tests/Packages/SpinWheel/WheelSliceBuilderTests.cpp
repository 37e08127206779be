/*
 * Follows a list of items on its way to drawn slices. The wheel list first drops or repeats items,
 * then the builder gives each entry an angle range, colours and a state, and the result is looked
 * up by angle or turned into screen angles for drawing. Wheel angles start at 0 with the first
 * slice and grow from slice to slice up to 2π. The key tests cover when two sets of inputs count
 * as the same.
 */
#include "Packages/SpinWheel/Sources/Slices/SliceCacheKey.h"
#include "Packages/SpinWheel/Sources/Slices/WheelSliceBuilder.h"
#include "Packages/SpinWheel/Sources/Themes/SpinWheelSliceContext.h"
#include "TestConfig.h"
#include "TestItem.h"

#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

using namespace SpinWheel;
using namespace SpinWheelTesting;

namespace {

using std::numbers::pi;

std::vector<std::string> ids(const SpinWheelItems &list) {
    std::vector<std::string> result;
    for (const auto &entry : list)
        result.push_back(entry->id());
    return result;
}

// Slice ids carry the position in the wheel as a suffix, unlike the item ids that the helper above
// collects.
std::vector<std::string> sliceIDs(const std::vector<WheelSlice> &slices) {
    std::vector<std::string> result;
    for (const auto &slice : slices)
        result.push_back(slice.id);
    return result;
}

} // namespace

TEST(WheelListTest, ShortListsRepeatUntilMoreThanSevenEntries) {
    // Whole copies of the list are added until it has more than seven entries: 3 items go 3, 6, 9,
    // and 7 items go to 14 because seven itself is not enough. From 8 on nothing is added.
    const struct {
        std::size_t itemCount;
        std::size_t entries;
    } cases[] = {{0, 0},  {1, 8},  {2, 8},  {3, 9}, {4, 8},
                 {5, 10}, {6, 12}, {7, 14}, {8, 8}, {20, 20}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.itemCount);
        SpinWheelItems given;
        for (std::size_t i = 0; i < c.itemCount; ++i)
            given.push_back(item({.id = std::to_string(i)}));
        const SpinWheelItems list =
            WheelSliceBuilder::wheelList(given, config({.duplicateItems = true}));
        // Must stop on a wrong size, also for the sake of the modulo below: with no items the list
        // is empty and the loop never divides by 0.
        ASSERT_EQ(list.size(), c.entries);
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i], given[i % c.itemCount]);
        // Without duplicateItems nothing repeats.
        EXPECT_EQ(WheelSliceBuilder::wheelList(given, config()).size(), c.itemCount);
    }
}

TEST(WheelListTest, ShownWeightsLeaveOutWeightZeroAndNeverRepeat) {
    // Item c weighs 0 and d weighs −1, so leaving out both shows that a weight has to be positive,
    // not merely different from 0.
    const SpinWheelItems given = weighted({1, 2, 0, -1});
    const struct {
        SpinWheelConfig config;
        std::vector<std::string> expected;
    } cases[] = {
        {config({.duplicateItems = true}), {"a", "b"}},
        {config(), {"a", "b"}},
        // Hidden weights: everything stays, repeated as usual.
        {config({.duplicateItems = true, .hideWeights = true}),
         {"a", "b", "c", "d", "a", "b", "c", "d"}},
        {config({.hideWeights = true}), {"a", "b", "c", "d"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ids(WheelSliceBuilder::wheelList(given, c.config)), c.expected);

    // All weights 1 means weights are not in use: repetition applies even with weights shown.
    EXPECT_EQ(WheelSliceBuilder::wheelList(weighted({1, 1, 1, 1}), config({.duplicateItems = true}))
                  .size(),
              8u);
    // A disabled item with another weight still puts weights in use.
    SpinWheelItems withDisabled = weighted({1, 1});
    // Disabled but with a positive weight, z keeps its place in the list: the weight decides what
    // is left out, not the enabled flag. Since weights are in use, the three entries are not
    // repeated to nine.
    withDisabled.push_back(item({.id = "z", .weight = 3, .enabled = false}));
    EXPECT_TRUE(WheelSliceBuilder::weightsInUse(withDisabled));
    EXPECT_EQ(ids(WheelSliceBuilder::wheelList(withDisabled, config({.duplicateItems = true}))),
              (std::vector<std::string>{"a", "b", "z"}));
}

TEST(WheelListTest, EligibleItemNeedsEnabledAndPositiveWeight) {
    EXPECT_FALSE(WheelSliceBuilder::hasEligibleItem({}));
    // Each item meets one of the two conditions, a the weight and b being enabled. One and the
    // same item has to meet both.
    EXPECT_FALSE(WheelSliceBuilder::hasEligibleItem(
        {item({.id = "a", .enabled = false}), item({.id = "b", .weight = 0})}));
    EXPECT_TRUE(WheelSliceBuilder::hasEligibleItem(
        {item({.id = "a", .enabled = false}), item({.id = "b", .weight = 0.5f})}));
}

TEST(WheelSliceBuilderTest, ThreeEqualItemsRepeatToNineSlicesSharingTheirColours) {
    const SpinWheelItems given = items({"a", "b", "c"});
    const SpinWheelConfig repeated = config({.duplicateItems = true});
    const std::vector<WheelSlice> slices =
        WheelSliceBuilder::buildSlices(given, repeated, SpinWheelState::idle());
    ASSERT_EQ(slices.size(), 9u);
    // The suffix is the position among all nine entries, which keeps the ids of repeated items
    // distinct.
    EXPECT_EQ(sliceIDs(slices), (std::vector<std::string>{"a_0", "b_1", "c_2", "a_3", "b_4", "c_5",
                                                          "a_6", "b_7", "c_8"}));
    for (std::size_t i = 0; i < slices.size(); ++i) {
        SCOPED_TRACE(i);
        // Colours go by the item's place among the three given items, not among the nine slices.
        // Slices 0, 3 and 6 therefore look alike, and the palette is asked with a count of 3.
        const int colorIndex = static_cast<int>(i % 3);
        EXPECT_EQ(slices[i].item, given[i % 3]);
        EXPECT_EQ(slices[i].title, "Title " + given[i % 3]->id());
        // Weights shown (all 1): the share is a single-precision 1/9.
        EXPECT_EQ(slices[i].span(), static_cast<double>(1.0f / 9.0f) * 2 * pi);
        // Compared exactly: a slice starts at the very value where the one before ended, so
        // rounding can't open a gap or an overlap.
        EXPECT_EQ(slices[i].startAngle, i == 0 ? 0 : slices[i - 1].endAngle);
        EXPECT_EQ(slices[i].backgroundColor,
                  repeated.palette.colorForSlice(colorIndex, 3, WheelSliceState::normal));
        EXPECT_EQ(slices[i].titleColor,
                  repeated.palette.colorForText(colorIndex, 3, WheelSliceState::normal));
        EXPECT_EQ(slices[i].state, WheelSliceState::normal);
        EXPECT_EQ(slices[i].dimmingOpacity, 0);
    }
    // Nine rounded single-precision ninths add up to almost, but not exactly, a full turn.
    EXPECT_NEAR(slices.back().endAngle, 2 * pi, 1e-6);
}

TEST(WheelSliceBuilderTest, SpansFollowTheShownWeightsOrAreEqualWhenHidden) {
    const SpinWheelItems given = weighted({1, 2, 0});
    const std::vector<WheelSlice> shown = WheelSliceBuilder::buildSlices(
        given, config({.duplicateItems = true}), SpinWheelState::idle());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(sliceIDs(shown), (std::vector<std::string>{"a_0", "b_1"}));
    // The share is worked out in single precision, then widened.
    EXPECT_EQ(shown[0].span(), static_cast<double>(1.0f / 3.0f) * 2 * pi);
    // Item c is left out, so the total is 3: a gets a third of the turn and b two thirds, 4π/3.
    EXPECT_NEAR(shown[1].endAngle, 2 * pi, 1e-6);
    EXPECT_NEAR(shown[1].span(), 4 * pi / 3, 1e-6);

    const std::vector<WheelSlice> hidden = WheelSliceBuilder::buildSlices(
        given, config({.duplicateItems = true, .hideWeights = true}), SpinWheelState::idle());
    ASSERT_EQ(hidden.size(), 9u);
    // The tight tolerance also shows that hidden weights are shared out in double precision; a
    // single-precision ninth would be off by about 5e-9.
    for (const WheelSlice &slice : hidden)
        EXPECT_NEAR(slice.span(), 2 * pi / 9, 1e-12);
    EXPECT_EQ(hidden[2].item->id(), "c"); // the weight-0 item is drawn, it just cannot win
}

TEST(WheelSliceBuilderTest, NothingToDrawGivesNoSlices) {
    EXPECT_TRUE(
        WheelSliceBuilder::buildSlices({}, config({.duplicateItems = true}), SpinWheelState::idle())
            .empty());
    // With weights shown every item here is left out, so a list that is not empty can still give
    // an empty wheel.
    EXPECT_TRUE(
        WheelSliceBuilder::buildSlices(weighted({0, 0, 0}), config(), SpinWheelState::idle())
            .empty());
    // Null entries are not items.
    EXPECT_EQ(WheelSliceBuilder::buildSlices({nullptr, item({.id = "a"}), nullptr}, config(),
                                             SpinWheelState::idle())
                  .size(),
              1u);
}

TEST(WheelSliceBuilderTest, StatesAndDimmingFollowTheWheelState) {
    const SpinWheelItems given = {item({.id = "a"}), item({.id = "b"}),
                                  item({.id = "c", .enabled = false})};
    // Being the selected item comes first, then being disabled, then being dimmed because another
    // item won. Spinning looks the same as idle. The states are listed per item; all three copies
    // of an item share one.
    const struct {
        SpinWheelState state;
        std::vector<WheelSliceState> expected;
    } cases[] = {
        {SpinWheelState::idle(),
         {WheelSliceState::normal, WheelSliceState::normal, WheelSliceState::disabled}},
        {SpinWheelState::spinning(),
         {WheelSliceState::normal, WheelSliceState::normal, WheelSliceState::disabled}},
        {SpinWheelState::selected("b"),
         {WheelSliceState::dimmed, WheelSliceState::hilighted, WheelSliceState::disabled}},
        // A disabled item that was the result shows highlighted.
        {SpinWheelState::selected("c"),
         {WheelSliceState::dimmed, WheelSliceState::dimmed, WheelSliceState::hilighted}},
    };
    for (const auto &c : cases) {
        const std::vector<WheelSlice> slices =
            WheelSliceBuilder::buildSlices(given, config({.duplicateItems = true}), c.state);
        ASSERT_EQ(slices.size(), 9u);
        for (std::size_t i = 0; i < slices.size(); ++i) {
            const WheelSliceState expected = c.expected[i % 3];
            EXPECT_EQ(slices[i].state, expected) << i;
            // This only ties the field to the helper function; the figures themselves are pinned
            // after the loop.
            EXPECT_EQ(slices[i].dimmingOpacity, dimmingOpacity(expected));
            EXPECT_EQ(slices[i].titleColor,
                      WheelPalette::vibrant().colorForText(static_cast<int>(i % 3), 3, expected));
        }
    }
    EXPECT_EQ(dimmingOpacity(WheelSliceState::normal), 0);
    EXPECT_EQ(dimmingOpacity(WheelSliceState::disabled), 0.85);
    EXPECT_EQ(dimmingOpacity(WheelSliceState::dimmed), 0.65);
    EXPECT_EQ(dimmingOpacity(WheelSliceState::hilighted), 0);
}

TEST(WheelSliceBuilderTest, OwnColourReplacesOnlyTheFill) {
    const QColor own(10, 20, 30);
    const SpinWheelItems given = {item({.id = "a", .color = own}), item({.id = "b"})};
    // Covers an own-coloured slice at rest, dimmed and highlighted: the fill stays the same in all
    // three, and the state shows in the title colour and the dimming instead.
    for (const SpinWheelState &state :
         {SpinWheelState::idle(), SpinWheelState::selected("b"), SpinWheelState::selected("a")}) {
        const auto slices = WheelSliceBuilder::buildSlices(given, config(), state);
        EXPECT_EQ(slices[0].backgroundColor, own);
        EXPECT_EQ(slices[0].titleColor,
                  WheelPalette::vibrant().colorForText(0, 2, slices[0].state));
        // The item with its own colour still uses up its palette position, so b keeps colour 1 and
        // does not move up to 0.
        EXPECT_EQ(slices[1].backgroundColor,
                  WheelPalette::vibrant().colorForSlice(1, 2, slices[1].state));
    }
}

TEST(WheelSliceBuilderTest, SlicesDifferingInAnyFieldAreUnequal) {
    const WheelSlice slice =
        WheelSliceBuilder::buildSlices(items({"a"}), config(), SpinWheelState::idle()).front();
    EXPECT_EQ(slice, slice);
    WheelSlice dimmer = slice;
    dimmer.dimmingOpacity = 0.65;
    EXPECT_NE(dimmer, slice);
    WheelSlice otherItem = slice;
    // Same id and same angles, but another weight: the item's own equality is consulted, not just
    // its id.
    otherItem.item = item({.id = "a", .weight = 2});
    EXPECT_NE(otherItem, slice);
    WheelSlice sameItemAgain = slice;
    sameItemAgain.item = item({.id = "a"}); // another object, an equal item
    EXPECT_EQ(sameItemAgain, slice);
}

TEST(SliceLookupTest, AnglesReduceToAFullTurnAndBoundariesBelongToTheNextSlice) {
    // Four quarter slices a, b, c, d.
    const std::vector<WheelSlice> slices = WheelSliceBuilder::buildSlices(
        items({"a", "b", "c", "d"}), config(), SpinWheelState::idle());
    // A quarter is exact in single precision, so the boundaries lie exactly at π/2 and π and can
    // be tested without a margin. A slice includes its start and excludes its end. Negative angles
    // are brought up into [0, 2π) first: −7π/2 + 0.01 plus two turns is π/2 + 0.01, just inside b.
    const struct {
        double angle;
        std::optional<std::size_t> index;
    } cases[] = {
        {0, 0},
        {slices[1].startAngle, 1},
        {std::nextafter(slices[1].startAngle, 0.0), 0},
        {pi, 2},
        {-0.1, 3},
        {2 * pi, 0},
        {2 * pi + slices[1].startAngle + 0.01, 1},
        {-2 * pi + 0.1, 0},
        {-7 * pi / 2 + 0.01, 1},
        {41 * pi / 2 - 0.01, 0}, // 10 turns and a quarter, just short of b
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(WheelSliceBuilder::sliceIndexAt(slices, c.angle), c.index);
    }
    // No slices means no index, rather than an index 0 that the caller could not use.
    EXPECT_FALSE(WheelSliceBuilder::sliceIndexAt({}, 1.0));
}

TEST(SliceCacheKeyTest, ChangesWithItemsStateAndConfigurationByTheirOwnEquality) {
    const SliceCacheKey key{items({"a", "b"}), SpinWheelState::idle(), config()};
    // Freshly made items with the same fields, so the key compares items by value and not by
    // address.
    EXPECT_EQ(key, (SliceCacheKey{items({"a", "b"}), SpinWheelState::idle(), config()}));
    // Palettes are equal by id, so another name and an empty colour list leave the key unchanged.
    // A palette whose colours change needs a new id for the key to notice.
    EXPECT_EQ(key, (SliceCacheKey{items({"a", "b"}), SpinWheelState::idle(),
                                  config({.palette = WheelPalette("vibrant", "x", {})})}));
    EXPECT_NE(key, (SliceCacheKey{items({"a", "c"}), SpinWheelState::idle(), config()}));
    EXPECT_NE(key, (SliceCacheKey{items({"a"}), SpinWheelState::idle(), config()}));
    // The states differ although idle and spinning give slices the same look: the key compares its
    // inputs, not the slices made from them.
    EXPECT_NE(key, (SliceCacheKey{items({"a", "b"}), SpinWheelState::spinning(), config()}));
    EXPECT_NE(key, (SliceCacheKey{items({"a", "b"}), SpinWheelState::idle(),
                                  config({.hideWeights = true})}));
}

TEST(SpinWheelSliceContextTest, WheelFrameTurnsIntoScreenAnglesFromTheTop) {
    const std::vector<WheelSlice> slices = WheelSliceBuilder::buildSlices(
        items({"a", "b", "c", "d"}), config(), SpinWheelState::idle());
    // A wheel angle w becomes the screen angle 3π/2 − w. That reverses the direction, so start and
    // end swap: wheel 0 gives the screen end 3π/2, and wheel π/2 gives the screen start π.
    const auto first = SpinWheelSliceContext::forSlice(slices[0], 143, 4);
    // The first slice [0, π/2) ends at the top and runs counter-clockwise on screen from there.
    EXPECT_NEAR(first.startAngle, pi, 1e-12);
    EXPECT_NEAR(first.endAngle, 1.5 * pi, 1e-12);
    EXPECT_NEAR(first.span, pi / 2, 1e-12);
    EXPECT_EQ(first.endAngle - first.startAngle, first.span);
    EXPECT_EQ(first.radius, 143);
    EXPECT_EQ(first.sliceCount, 4);
    EXPECT_EQ(first.title, "Title a");
    EXPECT_EQ(first.backgroundColor, slices[0].backgroundColor);
    const auto second = SpinWheelSliceContext::forSlice(slices[1], 143, 4);
    // The second slice covers π/2 to π on screen, so neighbours meet at one's end and the other's
    // start, in the opposite order to the wheel's own angles.
    EXPECT_NEAR(second.endAngle, first.startAngle, 1e-12);
    // Half the size less the second argument: 300 / 2 − 7 = 143.
    EXPECT_EQ(sliceRadius(300, 7), 143);
}
