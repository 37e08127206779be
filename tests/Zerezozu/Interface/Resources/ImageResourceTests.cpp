#include "Platform/Appearance/SystemSymbols.h"
#include "Zerezozu/Interface/Resources/GeneratedAssetSymbols.h"
#include "Zerezozu/Interface/Resources/ImageAssets.h"
#include "Zerezozu/Interface/Resources/ImageResource.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextLayout>
#include <gtest/gtest.h>

TEST(ImageResource, IsNamedByItsAssetAndBundle) {
    const ImageResource coin{QStringLiteral("coin_panda_heads"), imageResourceBundle(),
                             QStringLiteral("coin_panda_heads.png"), QString()};
    const ImageResource sameName{QStringLiteral("coin_panda_heads"), imageResourceBundle(),
                                 QStringLiteral("coin_panda_heads.svg"), QString()};
    const ImageResource otherBundle{QStringLiteral("coin_panda_heads"), QStringLiteral(":/Other"),
                                    QStringLiteral("coin_panda_heads.png"), QString()};
    EXPECT_EQ(coin, sameName);
    EXPECT_NE(coin, otherBundle);
    EXPECT_EQ(qHash(coin), qHash(sameName));
    EXPECT_EQ((QSet<ImageResource>{coin, sameName, otherBundle}).size(), 2);
    EXPECT_EQ(coin.url(), QUrl(QStringLiteral("qrc:/Images/coin_panda_heads.png")));
}

namespace {

// Every image the screens name, by asset name.
const QStringList kAssetNames = [] {
    QStringList names;
    const auto add = [&names](const QString &prefix, const QStringList &words) {
        for (const QString &word : words) {
            names << prefix + word;
        }
    };
    add(QStringLiteral("app_icon"),
        {QString(), QStringLiteral("_dark"), QStringLiteral("_lunar"), QStringLiteral("_neon"),
         QStringLiteral("_pride"), QStringLiteral("_spring")});
    for (const char *design : {"chinese", "chip", "constantine", "panda", "pirate", "rome"}) {
        add(QStringLiteral("coin_%1_").arg(QLatin1String(design)),
            {QStringLiteral("heads"), QStringLiteral("tails")});
    }
    add(QStringLiteral("common_"),
        QStringLiteral("add ai back check checkbox checkmark close close_mini copy disclosure "
                       "discover duplicate duration edit edit_mini help history more options "
                       "reset settings share shuffle sort stop tag tools user")
            .split(QLatin1Char(' ')));
    names << QStringLiteral("zerezozu_settings") << QStringLiteral("editor_delimiter")
          << QStringLiteral("editor_scroll_to_bottom") << QStringLiteral("option_add_new")
          << QStringLiteral("option_bulk") << QStringLiteral("option_delete")
          << QStringLiteral("share_app_icon") << QStringLiteral("share_copy_as_text")
          << QStringLiteral("share_copy_link");
    add(QStringLiteral("login_type_"), QStringLiteral("alipay apple google wechat").split(u' '));
    add(QStringLiteral("number_"), QStringLiteral("count range repeat sort").split(u' '));
    add(QStringLiteral("settings_"),
        QStringLiteral("accent_color appicon backup dark_mode haptic hide_weights language love "
                       "privacy share sound speak_result sync tap_mode terms theme twitter")
            .split(u' '));
    add(QStringLiteral("social_"),
        QStringLiteral("alipay kwai messages moments qq qzone rednote telegram tiktok wechat "
                       "whatsapp")
            .split(u' '));
    add(QStringLiteral("tab_"), QStringLiteral("coin finger number wheel").split(u' '));
    add(QStringLiteral("touch_"),
        QStringLiteral("delete guide_hand_left guide_hand_right guide_pad guide_phone winner")
            .split(u' '));
    names.sort();
    return names;
}();

} // namespace

TEST(ImageResource, EveryNamedImageHasItsAccessorAndNoOtherExists) {
    QStringList generated;
    for (const ImageResource *image : ImageResources::all()) {
        generated << image->name;
        EXPECT_EQ(image->bundle, imageResourceBundle());
        EXPECT_NE(image->isGlyph(), !image->fileName.isEmpty()) << image->name.toStdString();
    }
    EXPECT_EQ(generated, kAssetNames);
    // An accessor is the asset's name in lower camel case, and the same value on every call.
    EXPECT_EQ(ImageResources::commonOptions().name, QStringLiteral("common_options"));
    EXPECT_EQ(&ImageResources::touchGuideHandLeft(), &ImageResources::touchGuideHandLeft());
    EXPECT_EQ(ImageAssets::named(QStringLiteral("coin_panda_heads")),
              &ImageResources::coinPandaHeads());
    EXPECT_EQ(ImageAssets::named(QStringLiteral("common_option")), nullptr);
}

TEST(ImageResource, EveryFileDrawsAndEveryGlyphIsOneGlyphOfTheIconFont) {
    const QFont iconFont(Platform::Appearance::SystemSymbols::fontFamily());
    for (const ImageResource *image : ImageResources::all()) {
        SCOPED_TRACE(image->name.toStdString());
        if (image->isGlyph()) {
            EXPECT_TRUE(ImageAssets::source(image->name).isEmpty());
            EXPECT_EQ(ImageAssets::glyph(image->name), image->glyph);
            // The font turns a ligature it knows into one glyph; an unknown name stays letters.
            QTextLayout layout(image->glyph, iconFont);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            ASSERT_EQ(runs.size(), 1);
            EXPECT_EQ(runs.constFirst().glyphIndexes().size(), 1);
            continue;
        }
        EXPECT_TRUE(ImageAssets::glyph(image->name).isEmpty());
        EXPECT_EQ(ImageAssets::source(image->name), image->url());
        QImageReader reader(QLatin1Char(':') + image->url().path());
        const QImage picture = reader.read();
        EXPECT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    }
}

TEST(ImageResource, TheScreensNameOnlyImagesThatExist) {
    // Every `image: "name"` of the app's QML names an asset.
    const QDir sources(QStringLiteral(WHEELWISE_TEST_FIXTURES "/../../Zerezozu"));
    ASSERT_TRUE(sources.exists());
    // Asset names have a "_"; the system symbols the same properties take have none.
    const QRegularExpression use(
        QStringLiteral(R"re(\b(?:image|name|iconName): "([a-z][a-z0-9]*_[a-z0-9_]+)")re"));
    int checked = 0;
    QDirIterator files(sources.path(), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &match : use.globalMatch(text)) {
            EXPECT_TRUE(ImageAssets::contains(match.captured(1)))
                << files.filePath().toStdString() << ": " << match.captured(1).toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}
