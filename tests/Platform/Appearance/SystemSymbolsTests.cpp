/*
 * Checks the table that maps symbol names to ligatures of an icon font, both against the font
 * itself and through the QML singleton. Ligatures are shaped with the real font and must collapse
 * into one glyph, then painted into an image whose pixels are counted. Both steps take their text
 * from the same table, so a new entry is covered without touching the tests. They need the icon
 * font installed at the path the table names.
 */
#include "Platform/Appearance/SystemSymbols.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using Platform::Appearance::SystemSymbol;
using Platform::Appearance::SystemSymbols;

namespace {

// A string_view need not end in a zero byte, so its length is passed along explicitly.
QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont iconFont(int pixelSize) {
    QFont font(SystemSymbols::fontFamily());
    // Sizing in pixels keeps the result independent of the screen's resolution.
    font.setPixelSize(pixelSize);
    return font;
}

// The glyphs the icon font shapes the text into.
QList<quint32> shapedGlyphs(const QString &text) {
    QTextLayout layout(text, iconFont(24));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    // Glyphs from every run are joined, so text split between fonts still counts in full.
    for (const QGlyphRun &run : layout.glyphRuns()) {
        glyphs += run.glyphIndexes();
    }
    return glyphs;
}

} // namespace

TEST(SystemSymbolsTests, IconFontIsInstalledWhereTheTableExpectsIt) {
    EXPECT_TRUE(QFileInfo::exists(toQString(SystemSymbols::fontPath)));
    // QFontInfo reports the font that was matched, so a substitute for a missing icon font shows
    // up here under its own name.
    EXPECT_EQ(QFontInfo(iconFont(24)).family(), SystemSymbols::fontFamily());
    EXPECT_EQ(SystemSymbols::fontFamily(), toQString(SystemSymbols::defaultFontFamily));
}

// A ligature the font does not know would show as its letters, one glyph each.
TEST(SystemSymbolsTests, EveryListedSymbolShapesIntoOneIconGlyph) {
    ASSERT_FALSE(SystemSymbols::table().empty());
    // The check itself: a word the font has no icon for stays one glyph per letter.
    ASSERT_EQ(shapedGlyphs(QStringLiteral("wheelwise")).size(), 9);
    for (const SystemSymbol &symbol : SystemSymbols::table()) {
        SCOPED_TRACE(std::string(symbol.systemName));
        const QList<quint32> glyphs = shapedGlyphs(toQString(symbol.ligature));
        // Fatal on purpose: front() below needs a non-empty list.
        ASSERT_EQ(glyphs.size(), 1);
        // Glyph index 0 is what a font uses for characters it lacks, so one glyph alone does not
        // prove there is an icon.
        EXPECT_NE(glyphs.front(), 0u) << "the font's missing-glyph box";
    }
}

TEST(SystemSymbolsTests, LooksSymbolsUpByExactName) {
    struct Case {
        const char *systemName;
        std::optional<std::string_view> ligature;
    };
    // The misses sit close to real names: "xmark.circle" is only a prefix of a listed name and
    // "Xmark" differs in case, so neither prefix matching nor case folding may creep in.
    const Case cases[] = {
        {"xmark", "close"},
        {"checkmark", "check"},
        {"trash", "delete_outline"},
        {"arrow.down", "arrow_downward"},
        {"xmark.circle.fill", "cancel"},
        {"xmark.circle", std::nullopt},
        {"Xmark", std::nullopt},
        {"gearshape.unknown", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.systemName);
        EXPECT_EQ(SystemSymbols::ligature(c.systemName), c.ligature);
        // The two lookups report a miss differently: ligature() gives nullopt, glyph() an empty
        // string.
        EXPECT_EQ(SystemSymbols::glyph(QString::fromUtf8(c.systemName)),
                  c.ligature ? toQString(*c.ligature) : QString());
    }
}

TEST(SystemSymbolsTests, QmlReachesTheSingleton) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n"
                      "import Platform.Appearance\n"
                      "QtObject {\n"
                      "    property string glyph: SystemSymbols.glyph(\"chevron.down\")\n"
                      "    property string family: SystemSymbols.fontFamily\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/SystemSymbolsTest.qml")));
    const std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("glyph").toString(), QStringLiteral("expand_more"));
    EXPECT_EQ(object->property("family").toString(), SystemSymbols::fontFamily());
}

// Draws every symbol into one strip: each cell must get ink. The strip is kept in the temporary
// folder (system-symbols.png) for a look.
TEST(SystemSymbolsTests, EverySymbolDrawsInk) {
    const int cell = 32;
    const auto symbols = SystemSymbols::table();
    QImage strip(cell * static_cast<int>(symbols.size()), cell, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    // 28-pixel text in a 32-pixel cell leaves roughly two pixels of margin on each side.
    painter.setFont(iconFont(cell - 4));
    painter.setPen(Qt::black);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        painter.drawText(QRect(static_cast<int>(i) * cell, 0, cell, cell), Qt::AlignCenter,
                         toQString(symbols[i].ligature));
    }
    // Painting has to be finished before the image is saved and its pixels are read.
    painter.end();
    strip.save(QDir::temp().filePath(QStringLiteral("system-symbols.png")));

    for (std::size_t i = 0; i < symbols.size(); ++i) {
        SCOPED_TRACE(std::string(symbols[i].systemName));
        int inked = 0;
        for (int y = 0; y < cell; ++y) {
            // Each symbol owns one column range: index 2 covers x from 64 to 95.
            for (int x = static_cast<int>(i) * cell; x < static_cast<int>(i + 1) * cell; ++x) {
                // The background is white (255), so only pixels darker than mid-grey count and
                // faint smoothed edges do not.
                inked += qGray(strip.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        // Text drawn as letters would overflow the cell; an icon fills part of it.
        EXPECT_GT(inked, 10);
    }
}
