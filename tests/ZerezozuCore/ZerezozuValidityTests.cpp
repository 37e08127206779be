/*
 * Checks how a decision judges its options, strips the unusable ones and draws one at random. An
 * option counts as valid here when its name is not empty and its weight is at least 0 and below
 * 10000; being switched off does not make it invalid. Validation, normalizing and the total weight
 * build on that rule, while drawing works on the raw list and looks at enabled state and weight
 * instead. Scripted random sources make the draws repeatable, and each draw uses up one scripted
 * value.
 */
#include "ScriptedRandomSource.h"
#include "ZerezozuCore/Zerezozu.h"

#include <gtest/gtest.h>

using namespace ZerezozuCore;
using Testing::ScriptedRandomSource;

namespace {

// Leaves enabled and weight unset, which the tests below expect to act as switched on with a
// weight of 1.
Option named(std::string name) {
    return Option({.name = std::move(name)});
}

// Takes any weight, including ones outside the valid range, so invalid options can be built too.
Option weighted(std::string name, float weight, std::optional<bool> enabled = std::nullopt) {
    return Option({.name = std::move(name), .enabled = enabled, .weight = weight});
}

Option disabled(std::string name) {
    return Option({.name = std::move(name), .enabled = false});
}

Zerezozu decision(std::string name, std::vector<Option> options) {
    return Zerezozu({.name = std::move(name), .options = std::move(options)});
}

// The scripted value whose draw gives r = total × fraction (fraction a multiple of 2^-24).
std::uint64_t drawing(double fraction) {
    // The cast drops what is left after the point: 0.25 gives exactly 4194304, while 0.2 gives
    // 3355443, a hair under the fraction asked for. Use exact fractions for cases that sit on a
    // boundary.
    return static_cast<std::uint64_t>(fraction * 16777216.0);
}

} // namespace

// The name is judged before the options: three good options without a name still report emptyName.
// With a name, at least two valid options are needed. A decision is empty only when it has neither
// a name nor a valid option, so invalid options alone do not fill it.
TEST(ZerezozuValidityTest, ValidationTable) {
    struct Case {
        const char *what;
        Zerezozu zerezozu;
        Zerezozu::ValidateType type;
        bool isEmpty;
        std::size_t validCount;
    };
    const Case cases[] = {
        {"nothing filled in", decision("", {}), Zerezozu::ValidateType::emptyName, true, 0},
        {"no name, only invalid options", decision("", {named(""), weighted("A", -1)}),
         Zerezozu::ValidateType::emptyName, true, 0},
        {"no name, three options", decision("", {named("A"), named("B"), named("C")}),
         Zerezozu::ValidateType::emptyName, false, 3},
        {"one valid option", decision("Lunch", {named("A"), named("")}),
         Zerezozu::ValidateType::notEnoughOption, false, 1},
        {"named, no options", decision("Lunch", {}), Zerezozu::ValidateType::notEnoughOption, false,
         0},
        {"two valid of three",
         decision("Lunch", {weighted("A", 2), named("B"), weighted("C", 10000)}),
         Zerezozu::ValidateType::valid, false, 2},
        {"a space is a name", decision(" ", {named(" "), named(" ")}),
         Zerezozu::ValidateType::valid, false, 2},
        {"disabled options still count", decision("Lunch", {disabled("A"), weighted("B", 0)}),
         Zerezozu::ValidateType::valid, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.zerezozu.validateType(), c.type);
        EXPECT_EQ(c.zerezozu.isValid(), c.type == Zerezozu::ValidateType::valid);
        EXPECT_EQ(c.zerezozu.isEmpty(), c.isEmpty);
        EXPECT_EQ(c.zerezozu.validOptions().size(), c.validCount);
        // Normalizing yields a decision exactly when this one is valid, so callers can use the
        // result itself as the check.
        EXPECT_EQ(c.zerezozu.normalized().has_value(), c.zerezozu.isValid());
    }
}

TEST(ZerezozuValidityTest, ValidOptionsKeepListOrderAndNormalizedKeepsTheRest) {
    // C sits in the middle with a weight just past the limit, so dropping it leaves a gap that
    // would reveal reordering. The optional fields are filled in because comparing unset ones
    // would not show whether they are carried over.
    Zerezozu zerezozu({.name = "Lunch",
                       .options = {weighted("A", 2), named("B"), weighted("C", 10000), named("D")},
                       .tags = std::vector<std::string>{"T"},
                       .lastUsedAt = Date::fromTimeIntervalSinceReferenceDate(5),
                       .rank = "0|a"});
    zerezozu.setRecordData(Bytes{1});

    const std::vector<Option> valid = zerezozu.validOptions();
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(valid.size(), 3u);
    EXPECT_EQ(valid[0], zerezozu.options()[0]);
    EXPECT_EQ(valid[1], zerezozu.options()[1]);
    // D moves from index 3 to 2 once C is gone.
    EXPECT_EQ(valid[2], zerezozu.options()[3]);

    const std::optional<Zerezozu> normalized = zerezozu.normalized();
    ASSERT_TRUE(normalized);
    EXPECT_EQ(normalized->options(), valid);
    EXPECT_EQ(normalized->id(), zerezozu.id());
    EXPECT_EQ(normalized->tags(), zerezozu.tags());
    EXPECT_EQ(normalized->createdAt(), zerezozu.createdAt());
    EXPECT_EQ(normalized->updatedAt(), zerezozu.updatedAt());
    EXPECT_EQ(normalized->lastUsedAt(), zerezozu.lastUsedAt());
    EXPECT_EQ(normalized->rank(), zerezozu.rank());
    EXPECT_EQ(normalized->recordData(), zerezozu.recordData());
    // The decision itself is left as it was.
    EXPECT_EQ(zerezozu.options().size(), 4u);
}

TEST(ZerezozuValidityTest, NormalizedOfAnAllValidDecisionIsItself) {
    const Zerezozu zerezozu = decision("Lunch", {named("A"), weighted("B", 3), disabled("C")});
    // The whole decision is compared, and an empty result would fail. C stays although it is
    // disabled, because normalizing drops only invalid options.
    EXPECT_EQ(zerezozu.normalized(), zerezozu);
}

// The three values look at different options. The total adds up valid ones, disabled included: 2 +
// 1 for the unset weight, with 10000 left out, gives 3. Weights count as applied once any option,
// even an invalid one, has a weight other than 1. An enabled option must be valid, switched on and
// heavier than zero.
TEST(ZerezozuValidityTest, DerivedWeightValues) {
    struct Case {
        const char *what;
        std::vector<Option> options;
        float totalWeight;
        bool isWeightApplied;
        bool hasEnabledOptions;
    };
    const Case cases[] = {
        {"none", {}, 0.0f, false, false},
        {"unset and set to exactly 1", {named("A"), weighted("B", 1)}, 2.0f, false, true},
        {"2, unset and an invalid 10000",
         {weighted("A", 2), named("B"), weighted("C", 10000)},
         3.0f,
         true,
         true},
        {"a disabled option still weighs",
         {weighted("A", 1), weighted("B", 3, false)},
         4.0f,
         true,
         true},
        {"fractions", {weighted("A", 0.5f), weighted("B", 0.25f)}, 0.75f, true, true},
        {"invalid options alone apply weights", {weighted("", 5)}, 0.0f, true, false},
        {"only disabled or zero valid options, an enabled invalid one",
         {disabled("A"), weighted("B", 0), weighted("", 1), weighted("C", 20000)},
         1.0f,
         true,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Zerezozu zerezozu = decision("Lunch", c.options);
        EXPECT_FLOAT_EQ(zerezozu.totalWeight(), c.totalWeight);
        EXPECT_EQ(zerezozu.isWeightApplied(), c.isWeightApplied);
        EXPECT_EQ(zerezozu.hasEnabledOptions(), c.hasEnabledOptions);
    }
}

// With r between 0 and 4, B owns the part from 0 up to 1 and C the rest. A fraction of 0.2 gives r
// of about 0.8 and picks B.
TEST(ZerezozuValidityTest, DrawFollowsWeightsOverTheWholeList) {
    // Kept: B (1) and C (3), total 4; A is disabled and D weighs nothing.
    const Zerezozu zerezozu =
        decision("Lunch", {disabled("A"), named("B"), weighted("C", 3), weighted("D", 0)});
    struct Case {
        double fraction; // r = 4 × fraction
        std::optional<std::string> name;
        std::size_t index;
    };
    const Case cases[] = {
        {0.0, "B", 1},
        {0.2, "B", 1},
        {0.25, "C", 2}, // r = 1 lies on the boundary and goes to the later option
        {0.999, "C", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fraction);
        ScriptedRandomSource forName({drawing(c.fraction)});
        EXPECT_EQ(zerezozu.draw(forName), c.name);
        // A second source with the same value, because the first draw has already used up its own.
        ScriptedRandomSource forIndex({drawing(c.fraction)});
        // The index counts from the full list, so B is 1 although it is the first option that can
        // be drawn.
        EXPECT_EQ(Zerezozu::draw(zerezozu.options(), forIndex), c.index);
    }
}

TEST(ZerezozuValidityTest, DrawIgnoresValidityAndUsesTheCurrentSource) {
    // Made before the scope: new ids read the current source too.
    const Zerezozu emptyNamed = decision("Lunch", {disabled("A"), named("")});
    // B is too heavy to be valid, yet it is still the one drawn.
    const std::vector<Option> overweight = {disabled("A"), weighted("B", 20000)};

    // One value for each of the two draws below, which take no source argument and so read the one
    // the scope installs.
    ScriptedRandomSource random({0, 0});
    const ScopedRandomSource scope(random);
    // The only enabled option has an empty name: its name is the result.
    EXPECT_EQ(emptyNamed.draw(), "");
    EXPECT_EQ(Zerezozu::draw(overweight), 1u);
    // Nothing left over shows that both draws really read the scripted source.
    EXPECT_EQ(random.bytesLeft(), 0u);
}

TEST(ZerezozuValidityTest, NothingToDraw) {
    // No values are scripted, as these lists have no option with a positive weight that is
    // switched on.
    ScriptedRandomSource random({});
    const std::vector<std::vector<Option>> lists = {
        {},
        {disabled("A"), disabled("B")},
        {weighted("A", 0), weighted("B", -1)},
    };
    for (const std::vector<Option> &options : lists) {
        EXPECT_EQ(decision("Lunch", options).draw(random), std::nullopt);
        EXPECT_EQ(Zerezozu::draw(options, random), std::nullopt);
    }
}
