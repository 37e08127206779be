/*
 * Pins down what palettes hand to the wheel: the built-in colour lists, the colours chosen per
 * slice position, the text colours, lookup by id and equality. Colours are mostly compared as
 * upper-case hex strings, so a failure prints something readable. The default strategies are
 * tested both directly and through palettes made without strategies of their own, and a last test
 * puts its own strategies in their place.
 */
#include "Packages/SpinWheel/Sources/Palettes/DefaultSliceColorStrategy.h"
#include "Packages/SpinWheel/Sources/Palettes/DefaultTextColorStrategy.h"
#include "Packages/SpinWheel/Sources/Palettes/WheelPalette.h"

#include <QColor>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace SpinWheel;

namespace {

// HexRgb leaves out the alpha and gives lower-case digits, hence the upper-casing to match the
// tables. Two colours that differ in alpha alone look the same here, so alpha has to be checked
// separately.
std::string hex(const QColor &color) {
    return color.name(QColor::HexRgb).toUpper().toStdString();
}

std::vector<std::string> hexes(const std::vector<QColor> &colors) {
    std::vector<std::string> result;
    for (const QColor &color : colors)
        result.push_back(hex(color));
    return result;
}

// The slice colours of positions 0 … count − 1 of `count`.
std::vector<std::string> sliceSequence(const WheelPalette &palette, int count) {
    // The count goes along with each position because the colour of the last slice depends on it:
    // position 8 of vibrant is #EB6F3E on a wheel of 9 but #D63339 on a wheel of 10.
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i)
        result.push_back(hex(palette.colorForSlice(i, count, WheelSliceState::normal)));
    return result;
}

} // namespace

TEST(WheelPaletteTest, TheTenBuiltInPalettesHaveTheirIdsNamesAndColoursInOrder) {
    const struct {
        WheelPalette palette;
        const char *id;
        const char *name;
        std::vector<std::string> colors;
    } cases[] = {
        {WheelPalette::vibrant(),
         "vibrant",
         "Classic",
         {"#D63339", "#EB6F3E", "#82AF48", "#3F90BB", "#1F59CE", "#7C36D3", "#B930C4", "#D6376B"}},
        {WheelPalette::california(),
         "california",
         "California",
         {"#CF5A5B", "#D17C45", "#CC9943", "#6798AC", "#6C8CBE", "#6C78BE", "#8368C6", "#B16DBC",
          "#727B86", "#7D847D"}},
        {WheelPalette::helloMac(),
         "hello_mac",
         "Hello",
         {"#A9BDB3", "#E4CB9D", "#DFAD99", "#E5BAB2", "#ABACC7", "#ACBDD0"}},
        {WheelPalette::macaron(),
         "macaron",
         "Macaron",
         {"#F1E1E1", "#EBADBD", "#FAE4AF", "#9AD9D4", "#A0C8DF"}},
        {WheelPalette::pink(), "pink", "Pink", {"#FF6289", "#FF93AC"}},
        {WheelPalette::red(), "red", "Red", {"#D34B47", "#E47F75"}},
        {WheelPalette::blue(), "blue", "Blue", {"#055C9D", "#0E86D4"}},
        {WheelPalette::green(), "green", "Green", {"#36802D", "#77AB59"}},
        {WheelPalette::orange(), "orange", "Orange", {"#EC5D29", "#EF8E34"}},
        {WheelPalette::pastel(), "pastel", "Pastel", {"#FFAAA5", "#FF8B94"}},
    };
    const std::vector<WheelPalette> &all = WheelPalette::all();
    // Stops the test on a mismatch, because the loop uses one index for both lists and would run
    // past the end of the shorter one.
    ASSERT_EQ(all.size(), std::size(cases));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(cases[i].id);
        EXPECT_EQ(all[i].id(), cases[i].id);
        EXPECT_EQ(cases[i].palette.id(), cases[i].id);
        EXPECT_EQ(cases[i].palette.name(), cases[i].name);
        EXPECT_EQ(hexes(cases[i].palette.colorPalette()), cases[i].colors);
        // The hex strings would hide a colour that is see-through or stored in another colour
        // model, so both are checked on the QColor itself.
        for (const QColor &color : cases[i].palette.colorPalette()) {
            EXPECT_EQ(color.spec(), QColor::Rgb);
            EXPECT_EQ(color.alpha(), 255);
        }
        // Made with both strategies missing: the slice colours walk the palette.
        const auto count = static_cast<int>(cases[i].colors.size());
        // With exactly as many slices as colours the last slice gets the last colour, which
        // differs from the first, so the rule for the closing slice does not show.
        EXPECT_EQ(sliceSequence(cases[i].palette, count), cases[i].colors);
    }
}

TEST(WheelPaletteTest, SliceColoursAvoidTheFirstColourBesideItselfWhereTheWheelCloses) {
    // The last slice touches slice 0. When its position is a multiple of the palette size it would
    // repeat colour 0, so it takes colour 1 instead. For vibrant with 9 slices, 8 % 8 = 0 gives
    // colour 1; with 10, the last is 9 % 8 = 1 and position 8 keeps colour 0. For pink with 3, the
    // last slice then matches its other neighbour, as two colours can't avoid both. A lone slice
    // is also the last one, so it gets colour 1.
    const struct {
        WheelPalette palette;
        int count;
        std::vector<std::string> expected;
    } cases[] = {
        // One over after a round of eight: the ninth takes colour 1.
        {WheelPalette::vibrant(),
         9,
         {"#D63339", "#EB6F3E", "#82AF48", "#3F90BB", "#1F59CE", "#7C36D3", "#B930C4", "#D6376B",
          "#EB6F3E"}},
        {WheelPalette::vibrant(),
         10,
         {"#D63339", "#EB6F3E", "#82AF48", "#3F90BB", "#1F59CE", "#7C36D3", "#B930C4", "#D6376B",
          "#D63339", "#EB6F3E"}},
        {WheelPalette::pink(), 1, {"#FF93AC"}},
        {WheelPalette::pink(), 3, {"#FF6289", "#FF93AC", "#FF93AC"}},
        {WheelPalette::pink(), 4, {"#FF6289", "#FF93AC", "#FF6289", "#FF93AC"}},
        {WheelPalette::macaron(),
         6,
         {"#F1E1E1", "#EBADBD", "#FAE4AF", "#9AD9D4", "#A0C8DF", "#EBADBD"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.palette.id() + " of " + std::to_string(c.count));
        EXPECT_EQ(sliceSequence(c.palette, c.count), c.expected);
    }
}

TEST(WheelPaletteTest, SliceStrategyWrapsPositionsAndIgnoresTheState) {
    const DefaultSliceColorStrategy strategy({Qt::red, Qt::green, Qt::blue});
    // Position 4 of 3 is position 1; the state changes nothing.
    for (auto state : {WheelSliceState::normal, WheelSliceState::disabled, WheelSliceState::dimmed,
                       WheelSliceState::hilighted})
        EXPECT_EQ(strategy.color(4, 3, state), QColor(Qt::green));
    // A one-colour list can only give that colour, even where the wheel closes.
    const DefaultSliceColorStrategy single({Qt::red});
    EXPECT_EQ(single.color(0, 1, WheelSliceState::normal), QColor(Qt::red));
    // Position 4 of 5 closes the wheel and would move on to colour 1, which has to wrap back to
    // the one colour there is.
    EXPECT_EQ(single.color(4, 5, WheelSliceState::normal), QColor(Qt::red));
    // What the wheel never asks still gives an answer and no crash.
    EXPECT_FALSE(DefaultSliceColorStrategy({}).color(0, 1, WheelSliceState::normal).isValid());
    // Position −1 wraps to the end of the list, index 2, rather than indexing before its start.
    EXPECT_EQ(strategy.color(-1, 3, WheelSliceState::normal), QColor(Qt::blue));
    // A count of 0 must not be used as a divisor; position 2 still finds its colour in the list.
    EXPECT_EQ(strategy.color(2, 0, WheelSliceState::normal), QColor(Qt::blue));
}

TEST(WheelPaletteTest, TextIsWhiteFadingWithDisabledAndDimmedSlices) {
    const DefaultTextColorStrategy strategy;
    const struct {
        WheelSliceState state;
        float alpha;
    } cases[] = {
        {WheelSliceState::normal, 1.0f},
        {WheelSliceState::disabled, 0.2f},
        {WheelSliceState::dimmed, 0.5f},
        {WheelSliceState::hilighted, 1.0f},
    };
    for (const auto &c : cases) {
        const QColor color = strategy.color(3, 7, c.state);
        // rgb() reports an opaque value whatever the alpha, so this compares the colour channels
        // and the next line the fading.
        EXPECT_EQ(color.rgb(), QColor(Qt::white).rgb());
        EXPECT_NEAR(color.alphaF(), c.alpha, 1e-4); // alpha is kept in 16 bits
    }
    EXPECT_EQ(WheelPalette::vibrant().colorForText(0, 1, WheelSliceState::hilighted),
              WheelPalette::vibrant().colorForText(0, 1, WheelSliceState::normal));
}

TEST(WheelPaletteTest, LookupByIdIsExact) {
    // An assertion rather than an expectation, since the following line dereferences the result.
    ASSERT_TRUE(WheelPalette::palette(std::string("pastel")));
    EXPECT_EQ(WheelPalette::palette(std::string("pastel"))->name(), "Pastel");
    EXPECT_EQ(WheelPalette::palette(std::string("hello_mac"))->name(), "Hello");
    EXPECT_FALSE(WheelPalette::palette(std::string("Pastel")));
    EXPECT_FALSE(WheelPalette::palette(std::string("")));
    EXPECT_FALSE(WheelPalette::palette(std::nullopt));
}

TEST(WheelPaletteTest, PalettesAreEqualByIdAndTheDefaultIsClassic) {
    EXPECT_EQ(WheelPalette::defaultPalette(), WheelPalette::vibrant());
    EXPECT_EQ(WheelPalette::defaultPalette().name(), "Classic");
    // Name and colours differ, yet the id decides. Comparing two palettes therefore says nothing
    // about their colours, which is why the table test above compares those one by one.
    EXPECT_EQ(WheelPalette("vibrant", "Mine", {Qt::black}), WheelPalette::vibrant());
    EXPECT_NE(WheelPalette::red(), WheelPalette::blue());
}

TEST(WheelPaletteTest, GivenStrategiesReplaceTheDefaults) {
    // Ignores position, count and state, so an answer that varies with them can't have come from
    // here.
    class Fixed final : public ColorStrategy {
    public:
        explicit Fixed(QColor color)
            : m_color(color) {}
        QColor color(int, int, WheelSliceState) const override { return m_color; }

    private:
        QColor m_color;
    };
    // The slice strategy comes first and the text strategy second; two different colours would
    // expose a swap.
    const WheelPalette palette("mine", "Mine", {Qt::red}, std::make_shared<Fixed>(Qt::cyan),
                               std::make_shared<Fixed>(Qt::black));
    EXPECT_EQ(palette.colorForSlice(0, 1, WheelSliceState::normal), QColor(Qt::cyan));
    // The default would give faded white for a disabled slice. Opaque black shows that no fading
    // is added to a given strategy's answer.
    EXPECT_EQ(palette.colorForText(0, 1, WheelSliceState::disabled), QColor(Qt::black));
}
