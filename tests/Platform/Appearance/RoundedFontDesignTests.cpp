/*
 * Checks that a font's families are swapped for the rounded ones only from system version 16.1 on,
 * that the result resolves to the installed font, and that QML gets the same answer as C++. The
 * system version is process-wide state, so tests that depend on it set it through a scope guard.
 * What is really drawn is read from shaped glyph runs, because a QFont only holds a request.
 */
#include "Platform/Appearance/RoundedFontDesign.h"
#include "Platform/PlatformInfo/PlatformInfo.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <memory>

using Platform::SystemVersion;
using Platform::Appearance::RoundedFontDesign;

namespace {

// Sets the system version for one test.
class ScopedSystemVersion {
public:
    explicit ScopedSystemVersion(SystemVersion version) {
        Platform::PlatformInfo::setSystemVersion(version);
    }
    // Clears the version even when an assertion leaves the test early, so it cannot leak into the
    // next one. An earlier setting is not restored: an inner guard would end an outer one as well.
    ~ScopedSystemVersion() { Platform::PlatformInfo::setSystemVersion(std::nullopt); }
    ScopedSystemVersion(const ScopedSystemVersion &) = delete;
    ScopedSystemVersion &operator=(const ScopedSystemVersion &) = delete;
};

// Qt picks fallback fonts per glyph run, so the family comes from the first run of one laid-out
// line. Text that yields no run gives an empty name.
QString familyDrawing(const QString &text, const QFont &font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QString() : runs.front().rawFont().familyName();
}

} // namespace

TEST(RoundedFontDesignTests, AppliesFromSystemVersion16Point1) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(17);
    font.setWeight(QFont::DemiBold);
    struct Case {
        SystemVersion version;
        bool rounded;
    };
    // 16.0.3 and 16.1.0 lie on either side of the boundary; a higher patch number must not
    // outweigh a lower minor one.
    const Case cases[] = {
        {{16, 0, 3}, false},
        {{16, 1, 0}, true},
        {{17, 0, 0}, true},
        {{26, 0, 0}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version.text());
        // Lives for one pass only, so each version is cleared before the next case sets its own.
        const ScopedSystemVersion version(c.version);
        const QFont result = RoundedFontDesign::roundedFontDesign(font);
        EXPECT_EQ(RoundedFontDesign::isAvailable(), c.rounded);
        EXPECT_EQ(result.families(), c.rounded ? RoundedFontDesign::families() : font.families());
        EXPECT_EQ(result.pointSizeF(), 17);
        EXPECT_EQ(result.weight(), QFont::DemiBold);
    }
}

TEST(RoundedFontDesignTests, ResolvesToTheInstalledRoundedFamily) {
    if (!RoundedFontDesign::isInstalled()) {
        GTEST_SKIP() << "fonts-quicksand is not installed (scripts/bootstrap installs it)";
    }
    const QFont font = RoundedFontDesign::rounded(QFont());
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Quicksand"));
    EXPECT_EQ(familyDrawing(QStringLiteral("Wheel"), font), QStringLiteral("Quicksand"));
    if (QFontDatabase::hasFamily(QStringLiteral("Noto Sans CJK SC"))) {
        // Chinese text has no glyphs in the rounded font and falls back to the CJK one.
        EXPECT_TRUE(familyDrawing(QStringLiteral("转盘"), font)
                        .startsWith(QStringLiteral("Noto Sans CJK")));
    }
}

TEST(RoundedFontDesignTests, QmlRootsTakeTheRoundedFont) {
    const ScopedSystemVersion version({17, 0, 0});
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\n"
        "import Platform.Appearance\n"
        "Item {\n"
        "    property font rootFont: RoundedFontDesign.roundedFontDesign(Qt.application.font)\n"
        "}\n",
        QUrl(QStringLiteral("qrc:/RoundedFontDesignTest.qml")));
    const std::unique_ptr<QObject> object(component.create());
    // create() returns null when the QML does not load, so this must stop the test before the
    // property is read.
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("rootFont").value<QFont>().families(),
              RoundedFontDesign::families());
}
