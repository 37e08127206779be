/*
 * Runs the decide intent from end to end: a source with prepared user data goes in, perform draws
 * with the given random source, and the winner's text comes out. Scripted values pin the borders
 * between options; the two tests that count winners over thousands of draws use the system's
 * random source. Two fallbacks are kept apart: the placeholder when a decision has nothing to
 * draw, and the sample when no decision is found.
 */
#include "Intentra/ZerezozuDecideAppIntent.h"
#include "IntentraTestData.h"
#include "tests/ZerezozuCore/ScriptedRandomSource.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace Intentra;
using namespace IntentraTesting;
using ZerezozuCore::UserData;
using ZerezozuCore::Testing::ScriptedRandomSource;

namespace {

// A null id leaves the choice to the selection stored in data; null data stands for a source that
// has nothing to give.
DecideResult decide(const std::optional<UserData> &data, std::optional<std::string> id,
                    ZerezozuCore::RandomSource &random) {
    ZerezozuDecideAppIntent intent(sourceOf(data));
    intent.setZerezozu(std::move(id));
    return intent.perform(random);
}

// The value a draw yields for `fraction` of the total weight (the draw uses the low 24 bits).
std::uint64_t at(double fraction) {
    // at(0.25) is 4194304, the first value past Soup's quarter. Keep fraction below 1: at(1) is
    // 2^24, whose low 24 bits are 0, so it would land on the first option.
    return static_cast<std::uint64_t>(fraction * (1 << 24));
}

class ZerezozuDecideAppIntentTest : public ::testing::Test {
protected:
    // The sample's texts follow the locale, so "Pizza" and "Tacos" can be expected only while this
    // is in place.
    ScopedLocale m_locale{"en_US"};
};

} // namespace

TEST_F(ZerezozuDecideAppIntentTest, DrawsByWeightAmongEnabledOptionsOfPositiveWeight) {
    // Lunch: Soup 1, Pasta disabled, Rice 0, Salad 3. Only Soup and Salad take part, so Soup
    // holds the first quarter of the range and Salad the rest.
    struct Case {
        std::uint64_t random;
        std::string expected;
    };
    const Case cases[] = {
        {0, "Soup"},
        {at(0.25) - 1, "Soup"},
        {at(0.25), "Salad"},
        {(1 << 24) - 1, "Salad"},
    };
    // Lunch is reached once through the selection and once by its own id; the draw must not
    // differ.
    for (const std::optional<std::string> &id :
         {std::optional<std::string>(), std::optional<std::string>("lunch")}) {
        for (const Case &testCase : cases) {
            ScriptedRandomSource random({testCase.random});
            const DecideResult result = decide(sampleUserData("lunch"), id, random);
            EXPECT_EQ(result, (DecideResult{testCase.expected, testCase.expected}))
                << id.value_or("(selected)") << " " << testCase.random;
        }
    }
}

TEST_F(ZerezozuDecideAppIntentTest, DrawsInProportionToTheWeights) {
    std::map<std::string, int> counts;
    constexpr int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        ++counts[decide(sampleUserData(), std::nullopt, ZerezozuCore::systemRandomSource()).value];
    }
    // Has to come before the lookups below: operator[] adds a missing name with a count of 0,
    // which would change the size.
    EXPECT_EQ(counts.size(), 2u) << "only Soup and Salad can win";
    // Expects 3000 of 4000 with a margin of 200, about seven standard deviations, so chance alone
    // hardly ever fails it.
    EXPECT_NEAR(counts["Salad"], draws * 0.75, draws * 0.05);
    EXPECT_EQ(counts["Soup"] + counts["Salad"], draws);
}

TEST_F(ZerezozuDecideAppIntentTest, ADecisionWhereNoOptionCanWinGivesThePlaceholder) {
    // In "mixed", A has weight but is disabled and B is enabled but weighs 0, so each option is
    // ruled out for a different reason.
    const UserData data = userData({
        decision({.id = "disabled",
                  .name = "All off",
                  .options = {{.name = "A", .enabled = false}, {.name = "B", .enabled = false}}}),
        decision({.id = "weightless",
                  .name = "All zero",
                  .options = {{.name = "A", .weight = 0.0f}, {.name = "B", .weight = 0.0f}}}),
        decision({.id = "mixed",
                  .name = "Off or zero",
                  .options = {{.name = "A", .enabled = false, .weight = 2.0f},
                              {.name = "B", .weight = 0.0f}}}),
        decision({.id = "empty", .name = "No options"}),
    });
    for (const std::string id : {"disabled", "weightless", "mixed", "empty"}) {
        ScriptedRandomSource random({0});
        EXPECT_EQ(decide(data, id, random), (DecideResult{"???", "???"})) << id;
    }
}

TEST_F(ZerezozuDecideAppIntentTest, AChosenDecisionThatIsGoneUsesTheSampleNotTheSelection) {
    // With the first value of the range the sample's first option wins; Lunch would give Soup.
    ScriptedRandomSource random({0});
    EXPECT_EQ(decide(sampleUserData("lunch"), "deleted", random), (DecideResult{"Pizza", "Pizza"}));
}

TEST_F(ZerezozuDecideAppIntentTest, WithoutAUsableSelectionOrDataTheSampleIsDrawn) {
    struct Case {
        const char *name;
        std::optional<UserData> data;
        std::optional<std::string> id;
    };
    const Case cases[] = {
        {"nothing selected", sampleUserData(std::nullopt), std::nullopt},
        {"selection deleted", sampleUserData("deleted"), std::nullopt},
        {"empty list", UserData(), std::nullopt},
        {"no data", std::nullopt, std::nullopt},
        {"no data, an id", std::nullopt, "lunch"},
    };
    for (const Case &testCase : cases) {
        // The last sixth of the range goes to the sample's sixth option.
        ScriptedRandomSource random({(1 << 24) - 1});
        EXPECT_EQ(decide(testCase.data, testCase.id, random), (DecideResult{"Tacos", "Tacos"}))
            << testCase.name;
    }
}

TEST_F(ZerezozuDecideAppIntentTest, TheSamplesOptionsWinWithEqualChances) {
    std::map<std::string, int> counts;
    constexpr int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        ++counts[decide(std::nullopt, std::nullopt, ZerezozuCore::systemRandomSource()).value];
    }
    ASSERT_EQ(counts.size(), sampleOptionNames.size());
    for (const std::string &name : sampleOptionNames) {
        // 1000 wins are expected for each option, and 200 is again about seven standard
        // deviations.
        EXPECT_NEAR(counts[name], draws / 6, 200) << name;
    }
}

TEST_F(ZerezozuDecideAppIntentTest, TheSampleSpeaksTheCurrentLanguage) {
    // Overrides the fixture's en_US until the body ends. Its destructor clears the override and
    // does not bring en_US back, so code placed after its scope would no longer run in English by
    // the fixture's doing.
    const ScopedLocale chinese("zh_CN.UTF-8");
    ScriptedRandomSource random({0});
    EXPECT_EQ(decide(std::nullopt, std::nullopt, random), (DecideResult{"披萨", "披萨"}));
}
