#include "Zerezozu/Domain/Extensions/Color+Utils.h"
#include "Zerezozu/Domain/Extensions/UIColor+Utils.h"
#include "Zerezozu/Interface/UI/Common/AppAppearance.h"

#include <QColorSpace>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

using Platform::Appearance::ColorScheme;
using Platform::Appearance::SystemColor;

namespace {

struct Rgb {
    int red;
    int green;
    int blue;
};

struct HexCase {
    const char16_t *text;
    std::optional<Rgb> expected;
};

void expectColor(const std::optional<QColor> &color, const std::optional<Rgb> &expected,
                 const QString &text) {
    ASSERT_EQ(color.has_value(), expected.has_value()) << text.toStdString();
    if (!expected) {
        return;
    }
    EXPECT_EQ(color->red(), expected->red) << text.toStdString();
    EXPECT_EQ(color->green(), expected->green) << text.toStdString();
    EXPECT_EQ(color->blue(), expected->blue) << text.toStdString();
}

QColor systemBlue(ColorScheme scheme) {
    return Platform::Appearance::systemColor(SystemColor::systemBlue, scheme);
}

// Puts the default accent provider back after each test.
class AccentColorTest : public ::testing::Test {
protected:
    void TearDown() override { UIColor::setAccentColorProvider(nullptr); }
};

} // namespace

TEST(ColorHex, TheDeclarativeReaderTrimsAcceptsASignAndOnlySixOrThreeCharacters) {
    const HexCase cases[] = {
        {u" #ff8800\n", Rgb{255, 136, 0}},
        {u"FF8800", Rgb{255, 136, 0}},
        {u"#F80", Rgb{255, 136, 0}},
        {u"FFF", Rgb{255, 255, 255}},
        {u"000", Rgb{0, 0, 0}},
        {u"123", Rgb{17, 34, 51}},
        {u"+FFFFF", Rgb{15, 255, 255}},  // the sign counts as a character
        {u"-00001", Rgb{255, 255, 255}}, // -1: its low 24 bits
        {u"#FF8800CC", std::nullopt},    // alpha is refused
        {u"#FF88", std::nullopt},
        {u"", std::nullopt},
        {u"#", std::nullopt},
        {u"#GG0000", std::nullopt},
        {u"#FF 800", std::nullopt},
        {u"+", std::nullopt},
        {u"##F80", std::nullopt},
    };
    for (const HexCase &entry : cases) {
        const QString text = QString::fromUtf16(entry.text);
        expectColor(Color::fromHex(text), entry.expected, text);
    }
    // QColor keeps alpha in 16 bits, so the opacity comes back to within one step of that.
    EXPECT_NEAR(Color::fromHex(u"#F80", 0.25)->alphaF(), 0.25, 1.0 / 65535)
        << "the opacity is kept";
}

TEST(ColorHex, ThePlatformReaderDoesNotTrimButAcceptsASignToo) {
    const HexCase cases[] = {
        {u"#FF8800", Rgb{255, 136, 0}}, {u"ff8800", Rgb{255, 136, 0}}, {u"#f80", Rgb{255, 136, 0}},
        {u"+FFFFF", Rgb{15, 255, 255}}, {u" #ff8800", std::nullopt}, // no trimming here
        {u"#ff8800\n", std::nullopt},   {u"#ff88", std::nullopt},      {u"#gg0000", std::nullopt},
    };
    for (const HexCase &entry : cases) {
        const QString text = QString::fromUtf16(entry.text);
        expectColor(UIColor::fromHex(text), entry.expected, text);
    }
}

TEST(ColorHex, TheDeclarativeWriterIsUpperCaseAndThePlatformOneLowerCase) {
    struct WriterCase {
        QColor color;
        QColorSpace space;
        const char *declarative;
        const char *platform;
    };
    const WriterCase cases[] = {
        {QColor(255, 136, 0), QColorSpace::SRgb, "#FF8800", "#ff8800"},
        {QColor(255, 0, 0), QColorSpace::SRgb, "#FF0000", "#ff0000"},
        {QColor(171, 205, 239, 10), QColorSpace::SRgb, "#ABCDEF", "#abcdef"}, // no alpha
        {QColor::fromRgbF(0.5f, 0.5f, 0.5f), QColorSpace::SRgb, "#808080", "#808080"},
        {QColor(), QColorSpace::SRgb, "#000000", "#000000"}, // unreadable components
        // Display P3 pure red lies outside sRGB: written as the sRGB red it matches.
        {QColor(255, 0, 0), QColorSpace::DisplayP3, "#FF0000", "#ff0000"},
    };
    for (const WriterCase &entry : cases) {
        EXPECT_EQ(Color::hexString(entry.color, entry.space).toStdString(), entry.declarative);
        EXPECT_EQ(UIColor::hexString(entry.color, entry.space).toStdString(), entry.platform);
    }
    // A P3 colour inside the sRGB gamut is written by its sRGB equivalent, not its own values.
    const QColor p3 = QColor::fromRgbF(0.8f, 0.4f, 0.2f);
    EXPECT_NE(Color::hexString(p3, QColorSpace::DisplayP3), Color::hexString(p3));
}

TEST(AccentColorNames, OnlyTheEightExactNamesNameAnAccent) {
    const AccentColor all[] = {AccentColor::blue,   AccentColor::indigo, AccentColor::red,
                               AccentColor::orange, AccentColor::yellow, AccentColor::green,
                               AccentColor::pink,   AccentColor::purple};
    for (const AccentColor accent : all) {
        EXPECT_EQ(accentColorFromRawValue(rawValue(accent)), accent) << rawValue(accent);
    }
    for (const char *unknown : {"teal", "BLUE", "Blue", "", " blue"}) {
        EXPECT_EQ(accentColorFromRawValue(unknown), std::nullopt) << unknown;
    }
    EXPECT_EQ(uiColor(AccentColor::pink).light, QColor(251, 114, 153));
    EXPECT_EQ(uiColor(AccentColor::pink).dark, QColor(251, 114, 153)) << "pink is fixed";
    EXPECT_NE(uiColor(AccentColor::green).light, uiColor(AccentColor::green).dark)
        << "the system colours follow the scheme";
}

TEST_F(AccentColorTest, TheAccentFollowsTheAppearanceAndFallsBackToBlueOnceItIsGone) {
    EXPECT_EQ(Color::accent(ColorScheme::light), systemBlue(ColorScheme::light))
        << "system blue before the container binds the provider";

    auto appearance = std::make_unique<AppAppearance>();
    AppAppearance::bindAccentColorProvider(appearance.get());
    appearance->setAccentColorName("orange");
    EXPECT_EQ(Color::accent(ColorScheme::dark),
              Platform::Appearance::systemColor(SystemColor::systemOrange, ColorScheme::dark));
    appearance->setAccentColorName("pink");
    EXPECT_EQ(Color::accent(ColorScheme::light), QColor(251, 114, 153)) << "read anew each time";
    appearance->setAccentColorName("teal");
    EXPECT_EQ(Color::accent(ColorScheme::light), systemBlue(ColorScheme::light))
        << "a name that is no accent gives blue";

    appearance->setAccentColorName("red");
    appearance.reset();
    EXPECT_EQ(Color::accent(ColorScheme::light), systemBlue(ColorScheme::light));
    EXPECT_EQ(Color::accent(ColorScheme::dark), systemBlue(ColorScheme::dark));
}

TEST(KeyboardAccessory, IsTranslucentDarkGreyInTheDarkSchemeAndLightGreyOtherwise) {
    EXPECT_EQ(UIColor::keyboardAccessoryBackground(ColorScheme::dark),
              QColor::fromRgbF(0x38 / 255.0f, 0x38 / 255.0f, 0x38 / 255.0f, 0.75f));
    EXPECT_EQ(UIColor::keyboardAccessoryBackground(ColorScheme::light), QColor(0xD1, 0xD2, 0xD9));
}
