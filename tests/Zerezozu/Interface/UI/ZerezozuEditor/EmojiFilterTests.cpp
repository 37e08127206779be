#include "Zerezozu/Interface/UI/ZerezozuEditor/EmojiFilter.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

struct FilterCase {
    const char *name;
    QString replacement;
    std::optional<QString> icon;
};

TEST(EmojiFilter, keepsOnlyTheLastCharacterWhenItIsAnEmoji) {
    const std::vector<FilterCase> cases{
        {"one emoji", QStringLiteral("🍕"), QStringLiteral("🍕")},
        {"a letter", QStringLiteral("a"), std::nullopt},
        {"a digit", QStringLiteral("1"), std::nullopt},
        {"number sign alone", QStringLiteral("#"), std::nullopt},
        {"keycap one", QStringLiteral("1\uFE0F\u20E3"), QStringLiteral("1\uFE0F\u20E3")},
        {"several characters ending in an emoji", QStringLiteral("ab🎲"), QStringLiteral("🎲")},
        {"an emoji followed by a letter", QStringLiteral("🎲a"), std::nullopt},
        {"skin tone stays whole", QStringLiteral("👍🏽"), QStringLiteral("👍🏽")},
        {"flag stays whole", QStringLiteral("🇯🇵"), QStringLiteral("🇯🇵")},
        {"family stays whole", QStringLiteral("👨\u200D👩\u200D👧"),
         QStringLiteral("👨\u200D👩\u200D👧")},
        {"watch alone is below the line", QStringLiteral("\u231A"), std::nullopt},
        {"watch with its emoji selector", QStringLiteral("\u231A\uFE0F"),
         QStringLiteral("\u231A\uFE0F")},
        {"hourglass above the line", QStringLiteral("\u23F3"), QStringLiteral("\u23F3")},
        {"copyright sign is too low", QStringLiteral("©"), std::nullopt},
        {"a deletion is not an icon", QString(), std::nullopt},
    };
    for (const FilterCase &c : cases) {
        EXPECT_EQ(EmojiFilter::acceptedIcon(c.replacement), c.icon) << c.name;
    }
}

} // namespace
