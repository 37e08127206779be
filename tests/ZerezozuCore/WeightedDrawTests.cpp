/*
 * Checks the weighted draw that maps a random value onto the running sums of the weights of the
 * enabled items. Scripted sources supply exact values, so that boundaries, skipped items and the
 * number of bytes consumed can be tested without chance; one last test draws from the default
 * source and compares the observed shares with the weights. Results are positions in the full
 * list, with disabled and unusable items counted.
 */
#include "ScriptedRandomSource.h"
#include "ZerezozuCore/Weightable.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace ZerezozuCore;
using ZerezozuCore::Testing::ScriptedRandomSource;

namespace {

// Must stay an aggregate: on, off and the tests build it with braces in the order weight, enabled,
// name. The two accessors are what the draw reads.
struct Item {
    float itemWeight = 1.0f;
    bool itemEnabled = true;
    std::string name;

    float weight() const { return itemWeight; }
    bool enabled() const { return itemEnabled; }
};

static_assert(Weightable<Item>);
// Lists may also hold raw or shared pointers to weighted items, while a type without weight and
// enabled, such as int, is refused at compile time.
static_assert(WeightableElement<const Item *>);
static_assert(WeightableElement<std::shared_ptr<Item>>);
static_assert(!WeightableElement<int>);

Item on(float weight) {
    return {weight, true, {}};
}
Item off(float weight) {
    return {weight, false, {}};
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// The draw uses the low 24 bits as a fraction of 2^24: 0x400000 is exactly one quarter.
constexpr std::uint64_t quarter = 0x400000;

// The expected value is an index into items as listed, not into the items that remain after
// skipping.
struct DrawCase {
    const char *name;
    std::vector<Item> items;
    std::uint64_t random;
    std::size_t expected;
};

TEST(WeightedDrawTest, MapsTheRandomValueOntoTheRunningSums) {
    // For weights 1 and 3 the total is 4 and the running sums are 1 and 4. The value quarter gives
    // 0.25 × 4 = 1, which is not below the first sum, so the second item wins; quarter - 1 lands
    // just under 1 and picks the first.
    const DrawCase cases[] = {
        {"r = 0 gives the first item", {on(1), on(3)}, 0, 0},
        {"r = 0 gives the first kept item", {off(1), on(0), on(2), on(2)}, 0, 2},
        {"r just below a boundary stays before it", {on(1), on(3)}, quarter - 1, 0},
        {"r on a boundary goes to the later item", {on(1), on(3)}, quarter, 1},
        {"the largest r gives the last item", {on(1), on(3)}, 0xFFFFFF, 1},
        {"only the low 24 bits count", {on(1), on(3)}, 0xFFFFFFFFFF000000, 0},
        {"high bits do not move a boundary", {on(1), on(3)}, 0xABCDEF0000000000 | quarter, 1},
        {"a disabled heavy item in between is skipped", {on(1), off(1000), on(3)}, quarter, 2},
        {"... and takes no share", {on(1), off(1000), on(3)}, quarter - 1, 0},
        {"the position counts the whole list", {off(1), on(1)}, 0, 1},
        {"... for every r", {off(1), on(1)}, 0xFFFFFF, 1},
        {"the same r in another order", {on(3), on(1)}, quarter, 0},
        // total 1.5: 0x555555 / 2^24 × 1.5 is just below 0.5, 0x555556 just above.
        {"fractional weights below the boundary", {on(0.5f), on(1)}, 0x555555, 0},
        {"fractional weights above the boundary", {on(0.5f), on(1)}, 0x555556, 1},
        {"NaN and negative weights never take part", {on(nan), on(-1), on(1)}, 0, 2},
    };
    for (const DrawCase &c : cases) {
        ScriptedRandomSource source({c.random});
        EXPECT_EQ(weightedRandomIndex(c.items, source), c.expected) << c.name;
        // Proves that one 64-bit value was enough, with no redraw and nothing left unread.
        EXPECT_EQ(source.bytesLeft(), 0u) << c.name;
    }
}

TEST(WeightedDrawTest, NothingToDrawGivesNoneWithoutDrawing) {
    // Both weights are finite by themselves, but their float sum overflows to infinity, which
    // leaves no usable range to draw from.
    const float huge = std::numeric_limits<float>::max();
    const std::pair<const char *, std::vector<Item>> cases[] = {
        {"empty", {}},
        {"all disabled", {off(1), off(3)}},
        {"all zero", {on(0), on(0)}},
        {"negative and NaN only", {on(-2), on(nan), on(-infinity)}},
        {"an infinite weight", {on(1), on(infinity)}},
        {"a total that overflows", {on(huge), on(huge)}},
        {"NaN next to an infinite weight", {on(nan), on(infinity), off(1)}},
    };
    for (const auto &[name, items] : cases) {
        ScriptedRandomSource source({}); // throws if anything is drawn
        EXPECT_EQ(weightedRandomIndex(items, source), std::nullopt) << name;
        EXPECT_EQ(weightedRandomElement(items, source).has_value(), false) << name;
    }
}

TEST(WeightedDrawTest, RedrawsWhenRoundingPutsRAtTheTotal) {
    // With the smallest subnormal weight, total × (1 - 2^-24) rounds back up to the total.
    const std::vector<Item> items{on(std::numeric_limits<float>::denorm_min())};
    // The subnormal step equals the weight itself, so the product rounds to the total and lies
    // below no running sum. The second value, 0, then picks the item, which makes two 8-byte
    // reads, 16 bytes in all.
    ScriptedRandomSource source({0xFFFFFF, 0});
    EXPECT_EQ(weightedRandomIndex(items, source), 0u);
    EXPECT_EQ(source.bytesConsumed(), 16u);
}

TEST(WeightedDrawTest, TakesEntriesPointersAndGivesTheElement) {
    const std::array<WeightEntry, 3> entries{{{1, false}, {2, true}, {2, true}}};
    // Half of the total 4 is 2, exactly the running sum after the second entry, so the third is
    // chosen.
    ScriptedRandomSource fromEntries({quarter * 2});
    EXPECT_EQ(weightedRandomIndex(std::span<const WeightEntry>(entries), fromEntries), 2u);

    const Item light{1, true, "light"};
    const Item heavy{3, true, "heavy"};
    const std::vector<const Item *> pointers{nullptr, &light, &heavy};
    ScriptedRandomSource fromPointers({0, quarter});
    EXPECT_EQ(weightedRandomIndex(pointers, fromPointers), 1u); // null never takes part
    // The second scripted value gives 0.25 × 4 = 1, the end of light's range. The comparison is by
    // address: the element of a pointer list is the pointer itself.
    EXPECT_EQ(weightedRandomElement(pointers, fromPointers), &heavy);

    const std::vector<std::shared_ptr<Item>> shared{std::make_shared<Item>(off(5)),
                                                    std::make_shared<Item>(on(1))};
    ScriptedRandomSource fromShared({0});
    EXPECT_EQ(weightedRandomIndex(shared, fromShared), 1u);

    const std::vector<Item> values{off(9), {2, true, "picked"}};
    ScriptedRandomSource fromValues({0xFFFFFF});
    const std::optional<Item> element = weightedRandomElement(values, fromValues);
    ASSERT_TRUE(element.has_value());
    EXPECT_EQ(element->name, "picked");
}

// The watched index is the one whose hits are counted; expectedShare is its weight divided by the
// total of the enabled weights.
struct ShareCase {
    const char *name;
    std::vector<Item> items;
    std::size_t watched;
    double expectedShare;
};

TEST(WeightedDrawTest, SystemDrawsFollowTheWeights) {
    // 40000 draws: a share of p has a standard deviation below 0.0025, so ±0.02 is
    // more than eight deviations away and cannot flake in practice.
    const ShareCase cases[] = {
        {"1 vs 3", {on(1), on(3)}, 0, 0.25},
        {"0.5 vs 1", {on(0.5f), on(1)}, 0, 1.0 / 3.0},
        {"a disabled 1000 in between", {on(1), off(1000), on(3)}, 1, 0.0},
        {"... changes nothing", {on(1), off(1000), on(3)}, 2, 0.75},
        {"one drawable item", {off(5), on(2), on(0)}, 1, 1.0},
    };
    const int draws = 40000;
    for (const ShareCase &c : cases) {
        int hits = 0;
        for (int i = 0; i < draws; ++i) {
            const auto index = weightedRandomIndex(c.items);
            // Must stop the test before the index is dereferenced below.
            ASSERT_TRUE(index.has_value()) << c.name;
            ASSERT_LT(*index, c.items.size()) << c.name;
            if (*index == c.watched)
                ++hits;
        }
        // Shares of 0 and 1 are compared exactly, since the tolerance of 0.02 would let a disabled
        // item be drawn up to 800 times in 40000 without notice.
        if (c.expectedShare == 0.0 || c.expectedShare == 1.0)
            EXPECT_EQ(hits, static_cast<int>(c.expectedShare * draws)) << c.name;
        else
            EXPECT_NEAR(static_cast<double>(hits) / draws, c.expectedShare, 0.02) << c.name;
    }
}

} // namespace
