#include "Packages/SpinWheel/Quick/SpinWheelView.h"
#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace SpinWheel;

namespace {

// Under OpenGL the alloy button wears frosted metal and the instrument knob injection plastic:
// the material item covers the button (its own item), its shader runs, and the button's face is
// grained, no longer the few flat colours of the painted look. The default theme has none.
TEST(SpinButtonMaterialTest, ThemedButtonsWearTheirMaterial) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "needs a display with OpenGL (run under Xvfb)";
    ZerezozuCore::VirtualScheduler scheduler;
    ZerezozuCore::setMainScheduler(&scheduler);
    const auto uninstall = qScopeGuard([] { ZerezozuCore::setMainScheduler(nullptr); });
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
        // Before the items: the window must outlive them, or their teardown writes into it.
        QQuickWindow window;
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport SpinWheel\n"
                          "Item { width: 320; height: 320\n"
                          "    SpinWheel { objectName: \"wheel\"; anchors.fill: parent } }",
                          QUrl());
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        auto *const wheel = root->findChild<SpinWheelView *>(QStringLiteral("wheel"));
        ASSERT_TRUE(wheel);
        wheel->setConfig(SpinWheelConfig(false, true, 4, true, WheelPalette::defaultPalette(),
                                         c.theme, 0, SpinWheelState::idle()));
        window.resize(320, 320);
        root->setParentItem(window.contentItem());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto *const material =
            wheel->findChild<QQuickItem *>(QStringLiteral("wheelSpinButtonMaterial"));
        ASSERT_EQ(material != nullptr, c.material);
        const QImage image = window.grabWindow();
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

} // namespace
