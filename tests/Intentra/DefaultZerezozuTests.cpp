/*
 * Checks the built-in sample decision and the text lookup behind its wording. makeDefaultZerezozu
 * takes no arguments and follows the current locale, so each test sets a ScopedLocale before
 * building. The tests pin the sample's content and unset fields, show that two builds share their
 * texts but no ids, and walk through locales to see which language comes out. The last test calls
 * localizedString directly with an explicit locale.
 */
#include "Intentra/DefaultZerezozu.h"
#include "Intentra/Localizable.h"
#include "IntentraTestData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Intentra;
using namespace IntentraTesting;
using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;

namespace {

// Reduces the options to their names in order, so two decisions can be compared although their
// option ids differ.
std::vector<std::string> optionNames(const Zerezozu &zerezozu) {
    std::vector<std::string> names;
    for (const Option &option : zerezozu.options()) {
        names.push_back(option.name());
    }
    return names;
}

} // namespace

TEST(DefaultZerezozu, IsSixPlainOptionsUnderTheSampleQuestion) {
    const ScopedLocale english("en_US.UTF-8");
    const Zerezozu sample = makeDefaultZerezozu();

    EXPECT_EQ(sample.name(), sampleQuestion);
    EXPECT_EQ(sample.icon(), "🍔");
    EXPECT_EQ(optionNames(sample), sampleOptionNames);
    for (const Option &option : sample.options()) {
        // Nothing of their own: every option is enabled and weighs 1.
        EXPECT_EQ(option.id().size(), 8u) << option.id();
        // These accessors report what was explicitly set, so false here means that no value is
        // stored, not that the option is disabled or weightless.
        EXPECT_FALSE(option.enabledAsSet());
        EXPECT_FALSE(option.weightAsSet());
        EXPECT_FALSE(option.color());
    }
    EXPECT_EQ(sample.id().size(), 36u);
    EXPECT_EQ(sample.language(), "en");
    EXPECT_TRUE(sample.createdAt());
    // A decision that was just built counts as not yet edited, so both times must be the same
    // value rather than two separate readings of the clock.
    EXPECT_EQ(sample.createdAt(), sample.updatedAt());
    EXPECT_FALSE(sample.lastUsedAt());
    EXPECT_FALSE(sample.tags());
    EXPECT_FALSE(sample.allowRepeats());
    EXPECT_FALSE(sample.hideWeights());
    EXPECT_FALSE(sample.rank());
}

TEST(DefaultZerezozu, EveryBuildIsANewDecision) {
    const ScopedLocale english("en_US");
    const Zerezozu first = makeDefaultZerezozu();
    const Zerezozu second = makeDefaultZerezozu();
    EXPECT_NE(first.id(), second.id());
    // Options are compared by position: the same place in both builds has the same name but must
    // carry a different id.
    for (std::size_t i = 0; i < first.options().size(); ++i) {
        EXPECT_NE(first.options()[i].id(), second.options()[i].id()) << i;
    }
    EXPECT_EQ(optionNames(first), optionNames(second));
    EXPECT_EQ(first.name(), second.name());
    EXPECT_EQ(first.icon(), second.icon());
}

TEST(DefaultZerezozu, SpeaksEnglishOrSimplifiedChineseByLocale) {
    struct Case {
        const char *locale;
        const char *question;
        const char *firstOption;
        const char *language;
    };
    // The language field follows the reader's locale even where the texts fall back to English:
    // de_DE gives "Pizza" but the language "de". The "C" locale counts as English.
    const Case cases[] = {
        {"zh_CN.UTF-8", "午饭吃什么？", "披萨", "zh-Hans"},
        {"zh", "午饭吃什么？", "披萨", "zh-Hans"},
        {"zh-Hans-SG", "午饭吃什么？", "披萨", "zh-Hans"},
        // Traditional script: no table of its own, and Simplified is not what its reader chose.
        {"zh_TW", "What's for lunch?", "Pizza", "zh-Hant"},
        {"en_GB", "What's for lunch?", "Pizza", "en"},
        {"de_DE.UTF-8", "What's for lunch?", "Pizza", "de"},
        {"C", "What's for lunch?", "Pizza", "en"},
    };
    for (const Case &testCase : cases) {
        // Declared inside the loop, so each locale's scope ends before the next one begins.
        const ScopedLocale locale(testCase.locale);
        const Zerezozu sample = makeDefaultZerezozu();
        EXPECT_EQ(sample.name(), testCase.question) << testCase.locale;
        // Stops the test here if the count is wrong, because front() on an empty list is
        // undefined.
        ASSERT_EQ(sample.options().size(), 6u);
        EXPECT_EQ(sample.options().front().name(), testCase.firstOption) << testCase.locale;
        EXPECT_EQ(sample.language(), testCase.language) << testCase.locale;
    }
}

TEST(Localizable, AKeyTheTableLacksShowsAsItself) {
    EXPECT_EQ(localizedString("no_such_key", ZerezozuCore::Locale("zh_CN")), "no_such_key");
    // Finding a real entry for the same locale shows that the Chinese table is in use, so the key
    // echoed above comes from a missing entry and not from a missing table.
    EXPECT_EQ(localizedString("zerezozu_default_option_4", ZerezozuCore::Locale("zh_CN")), "沙拉");
}
