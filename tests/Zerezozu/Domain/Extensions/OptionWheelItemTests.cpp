/*
 * Checks that a wheel item built from an Option answers with that option's own values, and that it
 * works through the SpinWheelItem base class. OtherItem is a second implementation with the same
 * id and title; it serves to show that equality looks at the kind of item too, and that the
 * weighted draw needs the base class alone.
 */
#include "Zerezozu/Domain/Extensions/OptionWheelItem.h"
#include "ZerezozuCore/Weightable.h"

#include <QColor>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using SpinWheel::SpinWheelItem;
using ZerezozuCore::Option;

TEST(OptionWheelItemTests, TitleIdWeightAndEnabledComeFromTheOption) {
    const OptionWheelItem item(
        Option({.id = "A1", .name = "Pizza", .enabled = false, .weight = 2.5f}));
    EXPECT_EQ(item.title(), "Pizza");
    EXPECT_EQ(item.id(), "A1");
    EXPECT_EQ(item.weight(), 2.5f);
    EXPECT_FALSE(item.enabled());

    // A weight and an enabled state left out of the option read as 1 and true.
    const OptionWheelItem plain(Option({.name = "Sushi"}));
    EXPECT_EQ(plain.weight(), 1.0f);
    EXPECT_TRUE(plain.enabled());
}

TEST(OptionWheelItemTests, OwnColourIsTheOptionsHexColourAtFullOpacity) {
    struct Case {
        std::optional<std::string> color;
        std::optional<QColor> expected;
    };
    // Three digits are doubled, so f80 becomes ff, 88, 00. With four, the first is taken as alpha
    // and dropped: ff88 leaves f88, which gives 255, 136, 136. Five digits fit no form and give no
    // colour.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"#ff0000", QColor(255, 0, 0)},
        {"#f80", QColor(255, 136, 0)},
        // The option keeps "#" and the colour digits, dropping leading alpha digits.
        {"ff8800", QColor(255, 136, 0)},
        {"#80ff0000", QColor(255, 0, 0)},
        {"#ff88", QColor(255, 136, 136)},
        {"#zzzzzz", std::nullopt},
        {"#ff88f", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.color.value_or("no colour"));
        const OptionWheelItem item(Option({.name = "Red", .color = c.color}));
        const std::optional<QColor> color = item.customColor();
        // An assertion, since a colour where none is expected would lead to reading an empty
        // optional below.
        ASSERT_EQ(color.has_value(), c.expected.has_value());
        if (color) {
            EXPECT_EQ(color->rgba(), c.expected->rgba());
            EXPECT_EQ(color->alphaF(), 1.0f);
        }
    }
}

namespace {

// An item of another kind, with the same id and title as an option.
class OtherItem final : public SpinWheelItem {
public:
    float weight() const override { return 1; }
    bool enabled() const override { return true; }
    std::string id() const override { return "A1"; }
    std::string title() const override { return "Pizza"; }
    std::optional<QColor> customColor() const override { return std::nullopt; }

protected:
    bool isEqual(const SpinWheelItem &other) const override {
        return dynamic_cast<const OtherItem *>(&other) != nullptr;
    }
};

} // namespace

TEST(OptionWheelItemTests, ItemsAreEqualWhenTheirOptionsAre) {
    const Option option({.id = "A1", .name = "Pizza"});
    const OptionWheelItem item(option);
    EXPECT_EQ(item, OptionWheelItem(option));
    // A weight never set equals a weight of 1, as options compare.
    EXPECT_EQ(item, OptionWheelItem(Option({.id = "A1", .name = "Pizza", .weight = 1.0f})));
    EXPECT_NE(item, OptionWheelItem(Option({.id = "A1", .name = "Pasta"})));
    EXPECT_NE(item, OptionWheelItem(Option({.id = "A1", .name = "Pizza", .color = "#ff0000"})));

    // Compared both ways round and through the base class, as either side's isEqual may be the one
    // asked.
    const OtherItem other;
    EXPECT_NE(static_cast<const SpinWheelItem &>(item), static_cast<const SpinWheelItem &>(other));
    EXPECT_NE(static_cast<const SpinWheelItem &>(other), static_cast<const SpinWheelItem &>(item));
}

TEST(OptionWheelItemTests, ItemsOfAnyKindAreDrawnByWeight) {
    const std::vector<std::shared_ptr<const SpinWheelItem>> items = {
        std::make_shared<OptionWheelItem>(Option({.name = "Off", .enabled = false})),
        std::make_shared<OptionWheelItem>(Option({.name = "Weightless", .weight = 0.0f})),
        std::make_shared<OtherItem>(),
    };
    // The draw is random but has one possible result: the first item is disabled, the second has
    // weight 0, and index 2 alone can be picked.
    EXPECT_EQ(ZerezozuCore::weightedRandomIndex(items), std::optional<std::size_t>(2));
}
