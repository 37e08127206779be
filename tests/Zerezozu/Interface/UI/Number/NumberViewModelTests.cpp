#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Interface/UI/Number/NumberViewModel.h"
#include "ZerezozuCore/JsonCoding.h"
#include "tests/Zerezozu/Interface/UI/Number/NumberToolTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using ToolTest::drawing;
using ToolTest::Tools;
using ZerezozuCore::ScopedRandomSource;
using ZerezozuCore::Testing::ScriptedRandomSource;

namespace {

std::unique_ptr<NumberViewModel> makeModel(Tools &tools) {
    return std::make_unique<NumberViewModel>(
        &tools.preferences(), NumberViewModel::Environment{.scheduler = &tools.time().scheduler(),
                                                           .playSound = [](SoundType) {},
                                                           .recordUse = tools.recordUse(),
                                                           .storage = &tools.history()});
}

RandomNumberConfig config(std::uint32_t low, std::uint32_t high, std::uint32_t count,
                          bool allowRepeat) {
    return RandomNumberConfig(
        {.lowBound = low, .highBound = high, .count = count, .allowRepeat = allowRepeat});
}

} // namespace

// One draw, with the random source scripted: the bounds are inclusive, a repeat is drawn again
// when repeats are off, and the full 32-bit range is one draw per number over 2^32 values.
TEST(NumberViewModelTest, DrawsByTheRules) {
    constexpr std::uint64_t full = std::uint64_t{1} << 32;
    struct Case {
        const char *name;
        RandomNumberConfig config;
        std::vector<std::uint64_t> script;
        std::vector<std::int64_t> expected;
    };
    const std::vector<Case> cases = {
        {"bounds inclusive",
         config(5, 7, 3, true),
         {drawing(3, 0), drawing(3, 2), drawing(3, 2)},
         {5, 7, 7}},
        {"without repeats",
         config(1, 3, 3, false),
         {drawing(3, 0), drawing(3, 0), drawing(3, 2), drawing(3, 0), drawing(3, 1)},
         {1, 3, 2}},
        {"one value", config(9, 9, 2, true), {drawing(1, 0), drawing(1, 0)}, {9, 9}},
        {"full range",
         config(0, 4294967295u, 3, false),
         {0, full - 1, full + 7},
         {0, 4294967295LL, 7}},
    };
    for (const Case &c : cases) {
        Tools tools;
        auto model = makeModel(tools);
        model->setConfig(c.config);
        ScriptedRandomSource source(c.script);
        ScopedRandomSource scope(source);
        model->drawNumbers();
        EXPECT_EQ(model->randomNumbers(), c.expected) << c.name;
        EXPECT_EQ(source.bytesLeft(), 0u) << c.name << ": one value per draw, none rejected";
    }
}

TEST(NumberViewModelTest, FullRangeIsValidAndAnImpossibleCountIsNot) {
    EXPECT_TRUE(config(0, 4294967295u, 100, false).isValid());
    EXPECT_EQ(config(0, 4294967295u, 1, true).rangeSize(), std::uint64_t{1} << 32);
    EXPECT_FALSE(config(1, 3, 5, false).isValid());
    EXPECT_FALSE(config(10, 5, 1, true).isValid());
    EXPECT_FALSE(config(1, 100, 0, true).isValid());
    EXPECT_FALSE(config(1, 100, 101, true).isValid());
}

// A roll redraws on every tick and, at its end only, records the last draw once and counts one
// use; sorting applies to every draw.
TEST(NumberViewModelTest, RollEndsWithOneRecordAndOneUse) {
    Tools tools;
    tools.changePreference([](Preference &p) {
        p.setNumberAnimationDuration(1.0);
        p.setSortNumbers(true);
    });
    auto model = makeModel(tools);
    model->setConfig(config(1, 100, 4, true));
    model->generate();
    EXPECT_TRUE(model->isGenerating());
    tools.time().advance(0.15);
    EXPECT_EQ(model->randomNumbers().size(), 4u);
    EXPECT_FALSE(model->resultText()) << "no text while rolling";
    EXPECT_FALSE(model->canCopyResults());
    EXPECT_TRUE(tools.records<NumberHistory>().empty());

    tools.time().advance(2.0);
    EXPECT_FALSE(model->isGenerating());
    const auto &numbers = model->randomNumbers();
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    const auto records = tools.records<NumberHistory>();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(QString::fromStdString(records[0].result()), model->resultText().value());
    EXPECT_EQ(tools.uses(), 1);
}

TEST(NumberViewModelTest, RestartedRollEndsOnceAndAReleasedOneNever) {
    Tools tools;
    tools.changePreference([](Preference &p) { p.setNumberAnimationDuration(1.0); });
    {
        auto model = makeModel(tools);
        model->generate();
        tools.time().advance(0.5);
        model->generate();
        tools.time().advance(0.8);
        EXPECT_TRUE(model->isGenerating()) << "timed from the second call";
        tools.time().advance(1.0);
        EXPECT_FALSE(model->isGenerating());
        EXPECT_EQ(tools.records<NumberHistory>().size(), 1u);
        EXPECT_EQ(tools.uses(), 1);

        model->generate();
        tools.time().advance(0.3);
    }
    tools.time().advance(3.0);
    EXPECT_EQ(tools.records<NumberHistory>().size(), 1u) << "a roll cut short has no end";
    EXPECT_EQ(tools.uses(), 1);
}

TEST(NumberViewModelTest, ConfigurationLoadsAndSavesOnlyWhenValid) {
    Tools tools;
    Platform::UserDefaults defaults = Platform::UserDefaults::standard();
    {
        auto model = makeModel(tools);
        EXPECT_EQ(model->config(), RandomNumberConfig()) << "nothing stored: the default";
        EXPECT_EQ(model->rangeText(), QStringLiteral("1 ~ 100"));
        model->setConfig(config(3, 9, 2, false));
        model->saveConfig();
    }
    EXPECT_EQ(makeModel(tools)->config(), config(3, 9, 2, false));

    // A stored configuration that is not valid loads, and then does nothing.
    defaults.set(NumberViewModel::configStorageKey,
                 ZerezozuCore::JsonEncoder{}.encodeToBytes(config(1, 10, 0, true)));
    auto invalid = makeModel(tools);
    EXPECT_EQ(invalid->config().count(), 0u);
    EXPECT_EQ(invalid->rangeText(), QString());
    invalid->generate();
    EXPECT_FALSE(invalid->isGenerating());
    invalid->setConfig(config(1, 10, 101, true));
    invalid->saveConfig();
    EXPECT_EQ(makeModel(tools)->config().count(), 0u) << "an invalid configuration is not saved";

    // What does not read gives the default, silently.
    defaults.set(NumberViewModel::configStorageKey, std::string("not data"));
    EXPECT_EQ(makeModel(tools)->config(), RandomNumberConfig());
    defaults.set(NumberViewModel::configStorageKey, ZerezozuCore::Bytes{'{', 'x'});
    EXPECT_EQ(makeModel(tools)->config(), RandomNumberConfig());
}

TEST(NumberViewModelTest, HistoryThatCannotBeSavedIsLogged) {
    Tools tools(false);
    GrowthTestSupport::RecordedLog log;
    tools.changePreference([](Preference &p) { p.setNumberAnimationDuration(0.0); });
    auto model = makeModel(tools);
    model->generate();
    tools.time().advance(1.0);
    EXPECT_FALSE(model->isGenerating());
    const auto lines = log.linesContaining("Failed to save number history: ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[NumberViewModel]"), std::string::npos) << lines[0];
    EXPECT_EQ(tools.uses(), 1) << "the use still counts";
}
