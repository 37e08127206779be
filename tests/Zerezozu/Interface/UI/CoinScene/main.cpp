#include "Platform/Dispatch/MainQueueScheduler.h"
#include "Zerezozu/Interface/UI/Coin/CoinSurfaceFormat.h"
#include "ZerezozuCore/Scheduler.h"
#include "tests/Support/QmlWarningGate.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QSurfaceFormat>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(ZerezozuPlugin)
Q_IMPORT_QML_PLUGIN(Platform_AppearancePlugin)

// The coin's scene needs a real OpenGL context: this binary runs under Xvfb (the platform is
// left to the display), with the surface format the app asks for.
int main(int argc, char *argv[]) {
    // The modules the app loads at run time, where the build keeps them.
    qputenv("QML_IMPORT_PATH", WHEELWISE_QML_MODULES_DIR);
    QGuiApplication app(argc, argv);
    QSurfaceFormat::setDefaultFormat(coinSceneSurfaceFormat());
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // The screens' delayed work (the coin's late haptic) runs on the main queue.
    Platform::MainQueueScheduler scheduler;
    ZerezozuCore::setMainScheduler(&scheduler);
    ::testing::InitGoogleTest(&argc, argv);
    // A TypeError or a binding loop printed by a screen fails the test that showed it.
    QmlWarningGate::install();
    const int result = RUN_ALL_TESTS();
    ZerezozuCore::setMainScheduler(nullptr);
    return result;
}
