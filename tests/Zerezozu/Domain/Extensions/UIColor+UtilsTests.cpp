/*
 * Checks the conversion between QColor and hex text in both directions. fromHex() gives an empty
 * optional for text it cannot read, while hexString() writes a text even for an invalid QColor.
 * The last test joins the two and expects the text to come back unchanged.
 */
#include "Zerezozu/Domain/Extensions/UIColor+Utils.h"

#include <QColor>
#include <QColorSpace>
#include <gtest/gtest.h>
#include <optional>

TEST(UIColorUtilsTests, FromHexReadsThreeAndSixDigits) {
    struct Case {
        const char *hex;
        std::optional<QRgb> expected;
    };
    // Three digits are doubled: 123 becomes 11, 22, 33 in hex, which is 17, 34, 51. With a sign,
    // +FFFFF is the number 0FFFFF, so red is 0F or 15; -00001 is -1, whose low 24 bits are all
    // set, which gives white; +12 is 012, doubled to 00, 11, 22.
    const Case cases[] = {
        {"#FF8800", qRgb(255, 136, 0)},
        {"ff8800", qRgb(255, 136, 0)},
        {"#f80", qRgb(255, 136, 0)},
        {"F80", qRgb(255, 136, 0)},
        {"#Ff8800", qRgb(255, 136, 0)},
        {"#ff0000", qRgb(255, 0, 0)},
        {"fff", qRgb(255, 255, 255)},
        {"000", qRgb(0, 0, 0)},
        {"#123", qRgb(17, 34, 51)},
        // A sign is part of the number and counts as a character.
        {"+FFFFF", qRgb(15, 255, 255)},
        {"-00001", qRgb(255, 255, 255)},
        {"+12", qRgb(0, 17, 34)},
        // Four and eight digits (with alpha) are refused, as is every other length.
        {"#ff88", std::nullopt},
        {"#80ff8800", std::nullopt},
        {"#ff880", std::nullopt},
        {"#ff88000", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        // Only hex digits, only one "#" dropped, and no trimming.
        {"#gg0000", std::nullopt},
        {"#zzzzzz", std::nullopt},
        {"##ff8800", std::nullopt},
        {" ff8800", std::nullopt},
        {"#ff8800\n", std::nullopt},
        {"ff 800", std::nullopt},
        {"+-f800", std::nullopt},
        {"#fé0", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hex);
        // Read as UTF-8 so that é is one character: that text then has three after the #, and is
        // refused for its character, not its length.
        const std::optional<QColor> color = UIColor::fromHex(QString::fromUtf8(c.hex));
        ASSERT_EQ(color.has_value(), c.expected.has_value());
        if (color) {
            EXPECT_EQ(color->rgba(), *c.expected);
        }
    }
}

TEST(UIColorUtilsTests, FromHexTakesTheGivenAlpha) {
    EXPECT_EQ(UIColor::fromHex(u"#ff0000")->alphaF(), 1.0f);
    // QColor keeps alpha as a 16-bit integer, so 0.75 comes back slightly off; 0 and 1 are exact,
    // and values outside that range are clamped to them.
    EXPECT_NEAR(UIColor::fromHex(u"#ff0000", 0.75)->alphaF(), 0.75f, 1e-4);
    EXPECT_EQ(UIColor::fromHex(u"#ff0000", 3.0)->alphaF(), 1.0f);
    EXPECT_EQ(UIColor::fromHex(u"#ff0000", -1.0)->alphaF(), 0.0f);
}

TEST(UIColorUtilsTests, HexStringWritesSixLowerCaseDigits) {
    struct Case {
        QColor color;
        const char *expected;
    };
    const Case cases[] = {
        {QColor(255, 0, 0), "#ff0000"},
        {QColor(255, 136, 0), "#ff8800"},
        {QColor(0, 0, 0), "#000000"},
        {QColor(255, 255, 255), "#ffffff"},
        {QColor(10, 11, 12), "#0a0b0c"},
        // Alpha is not written.
        {QColor(255, 136, 0, 64), "#ff8800"},
        // Halves round away from zero: 0.5 × 255 = 127.5.
        {QColor::fromRgbF(0.5f, 0.5f, 0.5f), "#808080"},
        {QColor::fromHsv(0, 255, 255), "#ff0000"},
        {QColor(), "#000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(UIColor::hexString(c.color), QString::fromLatin1(c.expected));
    }
}

TEST(UIColorUtilsTests, HexStringWritesDisplayP3ColoursByTheirSrgbValue) {
    const QColor color = QColor::fromRgbF(0.8f, 0.3f, 0.2f);
    // P3 (0.8, 0.3, 0.2) is sRGB (221.0, 63.8, 37.3) out of 255, by the standard matrices.
    EXPECT_EQ(UIColor::hexString(color, QColorSpace::DisplayP3), QStringLiteral("#dd4025"));
    // Without the colour space the same components are taken as sRGB, where red is 0.8 × 255 =
    // 204, or cc, not dd.
    EXPECT_NE(UIColor::hexString(color), QStringLiteral("#dd4025"));
    // Outside the sRGB gamut the components end at its edge.
    EXPECT_EQ(UIColor::hexString(QColor(255, 0, 0), QColorSpace::DisplayP3),
              QStringLiteral("#ff0000"));
}

TEST(UIColorUtilsTests, WrittenTextReadsBack) {
    // These are in the form hexString() writes, with # and six lower-case digits; f80 would come
    // back as #ff8800.
    for (const char *hex : {"#ff8800", "#000000", "#ffffff", "#0a0b0c", "#7f3e21"}) {
        SCOPED_TRACE(hex);
        EXPECT_EQ(UIColor::hexString(*UIColor::fromHex(QString::fromLatin1(hex))),
                  QString::fromLatin1(hex));
    }
}
