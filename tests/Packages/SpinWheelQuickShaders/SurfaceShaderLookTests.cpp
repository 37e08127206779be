/*
 * Loads a small QML scene for each of two surface materials, a flat grey disc with the material
 * laid over it, and counts the distinct colours in the rendered frame. The scene must be parented
 * to the window, shown and exposed before the shader flag and the pixels are read.
 */
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

// Under OpenGL each material runs its shader: the flat source gains grain and light, so the
// surface is no longer one colour. The looks are saved to <temp>/wheel-material-<name>.png.
TEST(SurfaceShaderLookTest, MaterialsShadeAFlatSurface) {
    // The skip returns from the test before a window is made.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "needs a display with OpenGL (run under Xvfb)";
    // The first letter of the name also picks the numbers below: 'f' gets the first value of each
    // pair, and a name with another first letter gets the second.
    for (const char *material : {"frostedMetal", "injectionPlastic"}) {
        // Before the items: the window must outlive them, or their teardown writes into it.
        QQuickWindow window;
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        // Each arg() call fills the lowest-numbered placeholder left, so the calls must stay in
        // the order %1 to %6.
        component.setData(QStringLiteral(R"(
            import QtQuick
            import SpinWheel
            Item {
                width: 160; height: 160
                Rectangle { id: face; width: 160; height: 160; radius: 80; color: "#b8bcc2" }
                SurfaceMaterial {
                    objectName: "material"
                    anchors.fill: parent
                    source: face
                    material: "%1"
                    grainScale: %2
                    relief: %3
                    roughness: %4
                    specularStrength: %5
                    flowStrength: %6
                }
            })")
                              .arg(QLatin1String(material))
                              .arg(material[0] == 'f' ? 0.2 : 2.5)
                              .arg(material[0] == 'f' ? 0.34 : 0.24)
                              .arg(material[0] == 'f' ? 0.62 : 0.36)
                              .arg(material[0] == 'f' ? 0.2 : 0.11)
                              .arg(material[0] == 'f' ? 0.0 : 0.008)
                              .toUtf8(),
                          QUrl());
        // The pointer owns the root item: setParentItem() sets only the visual parent. A QML error
        // makes create() return null, and the assertion then prints the component's error text.
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        window.resize(160, 160);
        root->setParentItem(window.contentItem());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto *item = root->findChild<QQuickItem *>(QStringLiteral("material"));
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->property("shaderActive").toBool()) << material;
        const QImage image = window.grabWindow();
        image.save(QDir::temp().filePath(
            QStringLiteral("wheel-material-%1.png").arg(QLatin1String(material))));
        // From 40 to 118 in steps of 3 gives 27 by 27 samples. The farthest, at (40, 40), is about
        // 57 from the centre (80, 80), inside the radius of 80, so neither the disc's edge nor the
        // window behind it adds colours.
        std::set<QRgb> colours;
        for (int x = 40; x < 120; x += 3)
            for (int y = 40; y < 120; y += 3)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 5u) << material;
    }
}

} // namespace
