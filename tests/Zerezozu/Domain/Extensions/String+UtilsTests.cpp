#include "Zerezozu/Domain/Extensions/String+Utils.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Whether some pixel of the image has a strong colour: a colour emoji, not a monochrome glyph.
bool hasColour(const QImage &image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 200 && pixel.hsvSaturation() > 100) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(StringUtilsTests, EmptyTextHasNoImage) {
    EXPECT_FALSE(String::image(QString(), 128));
    EXPECT_FALSE(String::image(QStringLiteral("🍔"), 0));
}

TEST(StringUtilsTests, EmojiDrawsInColourAtAboutTheFontSize) {
    const std::optional<QImage> image = String::image(QStringLiteral("🍔"), 128);
    ASSERT_TRUE(image);
    const QSizeF points = image->deviceIndependentSize();
    EXPECT_GE(points.height(), 128);
    EXPECT_LE(points.height(), 128 * 1.3);
    EXPECT_GE(points.width(), 100);
    EXPECT_LE(points.width(), 128 * 1.5);
    EXPECT_TRUE(hasColour(*image));
    // Kept in the temporary folder (emoji-image.png) for a look.
    image->save(QDir::temp().filePath(QStringLiteral("emoji-image.png")));

    const std::optional<QImage> small = String::image(QStringLiteral("🤔"), 40);
    ASSERT_TRUE(small);
    EXPECT_LT(small->deviceIndependentSize().height(), points.height() / 2);
}

TEST(StringUtilsTests, DigitsAndSignsComeFromTheTextFontBesideAnEmoji) {
    // The emoji font draws digits, "#" and "*" as emoji-wide glyphs (an em or more each); the
    // text font's are about half an em.
    const std::optional<QImage> plain = String::image(QStringLiteral("12#*"), 40);
    ASSERT_TRUE(plain);
    EXPECT_LT(plain->deviceIndependentSize().width(), 4 * 40 * 0.8);
    EXPECT_FALSE(hasColour(*plain));

    const std::optional<QImage> mixed = String::image(QStringLiteral("7🍔"), 40);
    ASSERT_TRUE(mixed);
    EXPECT_TRUE(hasColour(*mixed));
    EXPECT_LT(mixed->deviceIndependentSize().width(), 40 * 0.8 + 40 * 1.5);
}
