#include "tests/Support/QmlWarningGate.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(SpinWheelPlugin)

int main(int argc, char *argv[]) {
    // Set before the application exists: test discovery runs this binary outside ctest's
    // environment too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Touch moves are delivered as they come, not held for the window's next frame: offscreen
    // the frames come only when a test asks, so a held move could arrive after the assertion.
    qputenv("QML_NO_TOUCH_COMPRESSION", "1");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A TypeError or a binding loop printed by a scene fails the test that showed it.
    QmlWarningGate::install();
    return RUN_ALL_TESTS();
}
