#include "Zerezozu/Interface/UI/Tag/TagColors.h"
#include "ZerezozuCore/Tag.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using ZerezozuCore::Tag;

namespace {

// Which swatch of the editor shows the chosen mark for the colour; -1 for none.
int markedSwatch(const QColor &color) {
    const auto &palette = TagColors::palette();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (TagColors::same(palette[i], color)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct BindingCase {
    const char *name;
    std::optional<std::string> stored;
    QColor shown; // the colour the binding reads
    int marked;   // the swatch marked as chosen
    int picked;   // the swatch then tapped; -1 for none
    std::optional<std::string> storedAfter;
};

const BindingCase bindingCases[] = {
    {"noColourPicksRed", std::nullopt, TagColors::clear(), 0, 1, "#ff453a"},
    {"upperCaseHexMarksItsSwatch", "#FF453A", QColor(255, 69, 58), 1, 0, std::nullopt},
    {"unreadableLooksClearAndStaysUntouched", "zzz", TagColors::clear(), 0, -1, "zzz"},
    {"unreadablePickedClearIsRemoved", "#12345", TagColors::clear(), 0, 0, std::nullopt},
    {"outsideThePaletteMarksNothing", "#123456", QColor(0x12, 0x34, 0x56), -1, 5, "#0d84fe"},
    {"shortHex", "f80", QColor(0xff, 0x88, 0x00), -1, 7, "#8e8d92"},
    {"everySwatchRoundTrips", "#bf5af2", QColor(191, 90, 242), 6, 6, "#bf5af2"},
    {"yellow", std::nullopt, TagColors::clear(), 0, 3, "#fed60a"},
};

class TagColorBindingTest : public ::testing::TestWithParam<BindingCase> {};

TEST_P(TagColorBindingTest, ReadsMarksAndWrites) {
    const BindingCase &row = GetParam();
    std::optional<Tag> tag = Tag("ID", "Name", row.stored);
    const QColor shown = TagColors::colorBinding(tag);
    EXPECT_TRUE(TagColors::same(shown, row.shown)) << shown.name(QColor::HexArgb).toStdString();
    EXPECT_EQ(markedSwatch(shown), row.marked);
    if (row.picked >= 0) {
        TagColors::setColorBinding(tag, TagColors::palette()[static_cast<std::size_t>(row.picked)]);
    }
    EXPECT_EQ(tag->color(), row.storedAfter);
    // Read back, what was picked is what is marked.
    if (row.picked >= 0) {
        EXPECT_EQ(markedSwatch(TagColors::colorBinding(tag)), row.picked);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TagColorBindingTest, ::testing::ValuesIn(bindingCases),
                         [](const ::testing::TestParamInfo<BindingCase> &row) {
                             return std::string(row.param.name);
                         });

TEST(TagColorBinding, WithoutATagReadsClearAndWritesNothing) {
    std::optional<Tag> none;
    EXPECT_TRUE(TagColors::isClear(TagColors::colorBinding(none)));
    TagColors::setColorBinding(none, QColor(255, 0, 0));
    TagColors::setNameBinding(none, QStringLiteral("x"));
    EXPECT_FALSE(none.has_value());
    EXPECT_EQ(TagColors::nameBinding(none), QString());
}

TEST(TagColorBinding, TheNameIsStoredAsTyped) {
    std::optional<Tag> tag = Tag("ID", "Name");
    for (const QString &text : {QString(), QStringLiteral("  spaced  "), QStringLiteral("ünï 🍕")}) {
        TagColors::setNameBinding(tag, text);
        EXPECT_EQ(TagColors::nameBinding(tag), text);
        EXPECT_EQ(tag->name(), text.toStdString());
    }
}

TEST(TagBadges, ColouredTagsOnlyReversedAndShiftedLeft) {
    const std::vector<Tag> tags{Tag("1", "a", "#ff0000"), Tag("2", "b"), Tag("3", "c", "#00ff00"),
                                Tag("4", "d", "nope"), Tag("5", "e", "#0000ff")};
    const std::vector<TagColors::Badge> badges = TagColors::badges(tags);
    ASSERT_EQ(badges.size(), 3u);
    // Drawn in this order, each over the one before: the first tag last, leftmost, on top.
    EXPECT_EQ(badges[0].tagID, "5");
    EXPECT_EQ(badges[0].xOffset, 0);
    EXPECT_EQ(badges[1].tagID, "3");
    EXPECT_EQ(badges[1].xOffset, -8);
    EXPECT_EQ(badges[2].tagID, "1");
    EXPECT_EQ(badges[2].xOffset, -16);
    EXPECT_EQ(badges[2].color, QColor(255, 0, 0));
    EXPECT_TRUE(TagColors::badges({Tag("1", "a"), Tag("2", "b", "xyz")}).empty());
}

} // namespace
