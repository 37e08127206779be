#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Dispatch/MainQueueScheduler.h"
#include "Zerezozu/App/CommandLine.h"
#include "Zerezozu/App/WindowCapture.h"
#include "Zerezozu/AppContainer.h"
#include "Zerezozu/Resources/Translations.h"
#include "Zerezozu/Utilities/LoggingSetup.h"
#include "Zerezozu/Utilities/SoundPlayer/AudioEngineSoundPlayer.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <filesystem>

Q_IMPORT_QML_PLUGIN(ZerezozuPlugin)

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    // Before anything logs: lines logged earlier would reach no logger.
    setupLogging();
    QGuiApplication::setApplicationName(QStringLiteral("Wheelwise"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("larkfen.com"));
    QGuiApplication::setApplicationVersion(
        QString::fromStdString(Platform::PlatformInfo::appVersion()));

    CommandLine commandLine;
    QString usageError;
    if (!CommandLine::parse(QGuiApplication::arguments(), commandLine, usageError)) {
        std::fprintf(stderr, "%s\n", qPrintable(usageError));
        return 2;
    }
    commandLine.applyToPlatformInfo();

    // Every delay, timeout and timer of the app runs on the main loop through this scheduler.
    Platform::MainQueueScheduler mainQueue;
    ZerezozuCore::setMainScheduler(&mainQueue);
    const auto uninstallScheduler = qScopeGuard([] { ZerezozuCore::setMainScheduler(nullptr); });

    // The texts of the user's language, with English underneath.
    Translations::install();

    // The app's folders (WHEELWISE_HOME, WHEELWISE_APP_GROUP) exist before anything uses them.
    std::filesystem::path failedFolder;
    if (const std::error_code error = Platform::StorageLocations::prepareFolders(&failedFolder)) {
        std::fprintf(stderr, "wheelwise: cannot create %s: %s\n", failedFolder.c_str(),
                     error.message().c_str());
        return 1;
    }

    // The long-lived stores and managers, and the start-up work (the user data loaded and ranked,
    // the watch and cloud sync, the launch bookkeeping) before the first screen shows them.
    AppContainer container;
    container.setup();

    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Zerezozu/Main.qml")));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }

    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window) {
        std::fprintf(stderr, "wheelwise: the root object is not a window\n");
        return 1;
    }
    window->resize(commandLine.windowSize());

    if (!commandLine.screenshotPath.isEmpty()) {
        auto *capture = new WindowCapture(window, commandLine.screenshotPath, &app);
        QObject::connect(capture, &WindowCapture::finished, &app,
                         [](bool saved, const QString &message) {
                             std::fprintf(saved ? stdout : stderr, "%s\n", qPrintable(message));
                             QCoreApplication::exit(saved ? 0 : 1);
                         });
        capture->captureNextFrame();
    }

    const int status = QGuiApplication::exec();
    // The last change of the user data is on disk before the process goes.
    container.zerezozuStore()->waitForPendingWrites();
    // The sound engine's thread outlives main(): let it finish what it was given while the log
    // and the resources it uses still exist.
    if (AudioEngineManager *audio = AudioEngineManager::existing()) {
        audio->waitForEngine();
    }
    return status;
}
