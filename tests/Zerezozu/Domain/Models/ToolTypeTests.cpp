/*
 * Checks the order of the tools, the mapping between a ToolType and its integer raw value in both
 * directions, and the translation keys used as titles.
 */
#include "Zerezozu/Domain/Models/ToolType.h"

#include <gtest/gtest.h>
#include <vector>

TEST(ToolType, RawValuesRoundTripAndOnlyZeroToThreeNameATool) {
    const std::vector<ToolType> expected = {ToolType::wheel, ToolType::finger, ToolType::number,
                                            ToolType::coin};
    // Compared as an ordered list, so moving a tool within allToolTypes fails here even if its raw
    // value stays the same.
    EXPECT_EQ(std::vector<ToolType>(allToolTypes.begin(), allToolTypes.end()), expected);
    for (int raw = 0; raw < 4; ++raw) {
        const std::optional<ToolType> tool = toolTypeFromRawValue(raw);
        ASSERT_TRUE(tool);
        EXPECT_EQ(rawValue(*tool), raw);
        EXPECT_EQ(id(*tool), raw);
    }
    // Just below, just above and far outside the valid range 0 to 3.
    for (const int raw : {-1, 4, 100}) {
        EXPECT_EQ(toolTypeFromRawValue(raw), std::nullopt) << raw;
    }
}

// Without a loaded translation each title is its key.
TEST(ToolType, TitlesUseTheTabKeys) {
    EXPECT_EQ(title(ToolType::wheel), QStringLiteral("tab_wheel"));
    EXPECT_EQ(title(ToolType::finger), QStringLiteral("tab_finger"));
    EXPECT_EQ(title(ToolType::number), QStringLiteral("tab_number"));
    EXPECT_EQ(title(ToolType::coin), QStringLiteral("tab_coin"));
}
