#include "tests/Support/QmlWarningGate.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(SpinWheelPlugin)

// Runs under Xvfb with real OpenGL (Mesa): the surface shaders need a hardware scene graph.
// Without a display (test discovery at build time) it starts offscreen and the tests skip.
int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A TypeError or a binding loop printed by a scene fails the test that showed it.
    QmlWarningGate::install();
    return RUN_ALL_TESTS();
}
