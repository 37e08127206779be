#include "Packages/SpinWheel/Quick/SpinWheelView.h"
#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

using namespace SpinWheel;

namespace {

// The SpinWheel item in a window of 320 by 320, wearing `theme` (and the colour scheme given)
// before it is first drawn.
struct ShownWheel {
    void show(const SpinWheelTheme &theme, const QString &colorScheme = {}) {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport SpinWheel\n"
                          "Item { width: 320; height: 320\n"
                          "    SpinWheel { objectName: \"wheel\"; anchors.fill: parent } }",
                          QUrl());
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        wheel = root->findChild<SpinWheelView *>(QStringLiteral("wheel"));
        ASSERT_TRUE(wheel);
        if (!colorScheme.isEmpty())
            wheel->setColorScheme(colorScheme);
        wheel->setConfig(SpinWheelConfig(false, true, 4, true, WheelPalette::defaultPalette(),
                                         theme, 0, SpinWheelState::idle()));
        window.resize(320, 320);
        root->setParentItem(window.contentItem());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Before the items: the window must outlive them, or their teardown writes into it.
    QQuickWindow window;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
    SpinWheelView *wheel = nullptr;
};

// Needs a display with OpenGL; the wheel runs on a main scheduler of the test's own.
class SpinButtonMaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            GTEST_SKIP() << "needs a display with OpenGL (run under Xvfb)";
        ZerezozuCore::setMainScheduler(&scheduler);
    }
    void TearDown() override { ZerezozuCore::setMainScheduler(nullptr); }

    ZerezozuCore::VirtualScheduler scheduler;
};

// Under OpenGL the alloy button wears frosted metal and the instrument knob injection plastic:
// the material item covers the button (its own item), its shader runs, and the button's face is
// grained, no longer the few flat colours of the painted look. The default theme has none.
TEST_F(SpinButtonMaterialTest, ThemedButtonsWearTheirMaterial) {
    const struct {
        const char *name;
        SpinWheelTheme theme;
        bool material;
    } cases[] = {
        {"alloy", SpinWheelThemes::alloy(), true},
        {"instrument", SpinWheelThemes::instrument(), true},
        {"default", SpinWheelThemes::defaultTheme(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ShownWheel shown;
        ASSERT_NO_FATAL_FAILURE(shown.show(c.theme));
        auto *const material =
            shown.wheel->findChild<QQuickItem *>(QStringLiteral("wheelSpinButtonMaterial"));
        ASSERT_EQ(material != nullptr, c.material);
        const QImage image = shown.window.grabWindow();
        image.save(QDir::temp().filePath(QStringLiteral("wheel-button-%1.png").arg(c.name)));
        if (!c.material)
            continue;
        EXPECT_TRUE(material->property("shaderActive").toBool());
        // The face of the button, around the centre (the symbol and pointer lie above it).
        std::set<QRgb> colours;
        for (int x = 140; x < 180; x += 2)
            for (int y = 166; y < 186; y += 2)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 8u);
    }
}

// The relative luminance of a colour (WCAG 2).
double luminance(QColor colour) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(double first, double second) {
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The luminances of the frame's pixels in `area`.
std::vector<double> luminances(const QImage &frame, QRectF area) {
    std::vector<double> values;
    for (int y = int(area.top()); y <= int(area.bottom()); ++y)
        for (int x = int(area.left()); x <= int(area.right()); ++x)
            values.push_back(luminance(frame.pixelColor(x, y)));
    return values;
}

// The mark on each themed spin button (the alloy button's engraved play symbol, the instrument
// knob's pointer) stands out from the face around it by at least 3:1, the least a graphic
// needs to be made out, in the light and the dark scheme, with the material on.
TEST_F(SpinButtonMaterialTest, TheButtonsMarkStandsOutFromItsFace) {
    // Where the mark and the face beside it lie, in parts of the wheel's side from its centre.
    const struct {
        const char *name;
        SpinWheelTheme theme;
        QRectF mark;
        QRectF face;
    } cases[] = {
        {"alloy", SpinWheelThemes::alloy(), QRectF(-0.02, -0.02, 0.04, 0.04),
         QRectF(-0.13, -0.02, 0.05, 0.04)},
        {"instrument", SpinWheelThemes::instrument(), QRectF(-0.012, -0.092, 0.024, 0.02),
         QRectF(-0.03, -0.05, 0.06, 0.03)},
    };
    for (const auto &c : cases) {
        for (const char *scheme : {"light", "dark"}) {
            SCOPED_TRACE(std::string(c.name) + " " + scheme);
            ShownWheel shown;
            ASSERT_NO_FATAL_FAILURE(shown.show(c.theme, QString::fromLatin1(scheme)));
            SpinWheelView *const wheel = shown.wheel;
            const QImage frame = shown.window.grabWindow();
            frame.save(QDir::temp().filePath(
                QStringLiteral("wheel-button-mark-%1-%2.png").arg(c.name, scheme)));
            const QRectF square = wheel->mapRectToScene(wheel->wheelRect());
            const double side = std::min(square.width(), square.height());
            const auto inFrame = [&](QRectF part) {
                return QRectF(square.center() + part.topLeft() * side, part.size() * side);
            };
            std::vector<double> face = luminances(frame, inFrame(c.face));
            std::nth_element(face.begin(), face.begin() + face.size() / 2, face.end());
            const double faceLuminance = face[face.size() / 2];
            // The mark's body, not its anti-aliased edge: the tenth pixel farthest from the face.
            std::vector<double> mark = luminances(frame, inFrame(c.mark));
            std::sort(mark.begin(), mark.end(), [&](double a, double b) {
                return contrast(a, faceLuminance) > contrast(b, faceLuminance);
            });
            ASSERT_GT(mark.size(), 10U);
            EXPECT_GE(contrast(mark[9], faceLuminance), 3.0);
        }
    }
}

} // namespace
