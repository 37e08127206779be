#include "WheelScene.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The software renderer runs no shader: the material shows its source unchanged.
TEST(SurfaceMaterialTest, FallsBackToThePlainSourceWithoutShaders) {
    ZerezozuCore::VirtualScheduler scheduler;
    ZerezozuCore::setMainScheduler(&scheduler);
    // Before the items: the window must outlive them, or their teardown writes into it.
    QQuickWindow window;
    QQmlEngine engine;
    // The module's QML files are found through its qmldir in the resources.
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import SpinWheel
        Item {
            width: 100; height: 100
            Rectangle { id: face; width: 100; height: 100; color: "#3366cc" }
            SurfaceMaterial {
                objectName: "material"
                anchors.fill: parent
                source: face
                material: "injectionPlastic"
            }
        })",
                      QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    window.resize(100, 100);
    root->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *material = root->findChild<QQuickItem *>(QStringLiteral("material"));
    ASSERT_TRUE(material);
    EXPECT_FALSE(material->property("shaderActive").toBool());
    EXPECT_EQ(window.grabWindow().pixelColor(50, 50), QColor(0x33, 0x66, 0xcc));
    root.reset();
    ZerezozuCore::setMainScheduler(nullptr);
}

} // namespace
