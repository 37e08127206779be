#include "Zerezozu/Domain/Extensions/Zerezozu+Utils.h"
#include "ZerezozuCore/Locale.h"

#include <QString>
#include <gtest/gtest.h>
#include <set>
#include <string>

using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;

namespace {

std::string text(const char *key) {
    return qtTrId(key).toStdString();
}

} // namespace

TEST(ZerezozuUtilsTests, SampleDecisionHasTheLocalisedQuestionAndSixPlainOptions) {
    const Zerezozu sample = makeDefaultZerezozu();

    EXPECT_EQ(sample.name(), text("zerezozu_default_question"));
    EXPECT_EQ(sample.icon(), text("zerezozu_default_icon"));
    const char *const optionKeys[] = {
        "zerezozu_default_option_1", "zerezozu_default_option_2", "zerezozu_default_option_3",
        "zerezozu_default_option_4", "zerezozu_default_option_5", "zerezozu_default_option_6",
    };
    ASSERT_EQ(sample.options().size(), std::size(optionKeys));
    for (std::size_t i = 0; i < std::size(optionKeys); ++i) {
        SCOPED_TRACE(optionKeys[i]);
        const Option &option = sample.options()[i];
        EXPECT_EQ(option.name(), text(optionKeys[i]));
        // Nothing but the name is set, so nothing else is written out.
        EXPECT_FALSE(option.weightAsSet());
        EXPECT_FALSE(option.enabledAsSet());
        EXPECT_FALSE(option.color());
        EXPECT_EQ(option.weight(), 1.0f);
        EXPECT_TRUE(option.enabled());
    }

    EXPECT_FALSE(sample.tags());
    EXPECT_FALSE(sample.allowRepeats());
    EXPECT_FALSE(sample.hideWeights());
    EXPECT_FALSE(sample.rank());
    EXPECT_FALSE(sample.lastUsedAt());
    EXPECT_EQ(sample.language(), ZerezozuCore::Locale::current().languageTag());
    ASSERT_TRUE(sample.createdAt());
    EXPECT_EQ(sample.createdAt(), sample.updatedAt());
}

TEST(ZerezozuUtilsTests, EverySampleIsANewDecision) {
    const Zerezozu first = makeDefaultZerezozu();
    const Zerezozu second = makeDefaultZerezozu();

    EXPECT_NE(first.id(), second.id());
    EXPECT_EQ(first.name(), second.name());
    EXPECT_EQ(first.icon(), second.icon());
    ASSERT_EQ(first.options().size(), second.options().size());
    std::set<std::string> optionIDs;
    for (std::size_t i = 0; i < first.options().size(); ++i) {
        EXPECT_EQ(first.options()[i].name(), second.options()[i].name());
        optionIDs.insert(first.options()[i].id());
        optionIDs.insert(second.options()[i].id());
    }
    EXPECT_EQ(optionIDs.size(), 2 * first.options().size());
}
