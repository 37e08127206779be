#include "tests/Support/QmlWarningGate.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(ZerezozuPlugin)
// The app's QML uses the platform look (symbols, system colours) too.
Q_IMPORT_QML_PLUGIN(Platform_AppearancePlugin)

int main(int argc, char *argv[]) {
    // Set before the application exists: test discovery runs this binary outside ctest's
    // environment too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The ad set-up's consent and tracking windows are answered in the user's place, so no test
    // waits on them; the tests of those windows unset it.
    if (!qEnvironmentVariableIsSet("WHEELWISE_TRACKING")) {
        qputenv("WHEELWISE_TRACKING", "denied");
    }
    // The modules the app loads at run time, where the build keeps them.
    qputenv("QML_IMPORT_PATH", WHEELWISE_QML_MODULES_DIR);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    ::testing::InitGoogleTest(&argc, argv);
    // A TypeError or a binding loop printed by a screen fails the test that showed it.
    QmlWarningGate::install();
    return RUN_ALL_TESTS();
}
