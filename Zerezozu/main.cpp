#include "Platform/AppLifecycle/TerminationSignals.h"
#include "Platform/Defaults/LargeBuffers.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Dispatch/MainQueueScheduler.h"
#include "Platform/SingleInstance/SingleInstance.h"
#include "Zerezozu/Domain/Managers/BackupManager.h"
#include "Zerezozu/Domain/Store/AppUsageManager.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Domain/Utilities/LoggingSetup.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/AudioEngineSoundPlayer.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "Zerezozu/Interface/App/AppDelegate.h"
#include "Zerezozu/Interface/App/AppURLHandler.h"
#include "Zerezozu/Interface/App/CommandLine.h"
#include "Zerezozu/Interface/App/FirstFrame.h"
#include "Zerezozu/Interface/App/LaunchRequest.h"
#include "Zerezozu/Interface/App/SceneDelegate.h"
#include "Zerezozu/Interface/App/WindowCapture.h"
#include "Zerezozu/Interface/App/ZerezozuApp.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Coin/CoinSurfaceFormat.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QScreen>
#include <QSurfaceFormat>
#include <QtQml/qqmlextensionplugin.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

Q_IMPORT_QML_PLUGIN(ZerezozuPlugin)
// The app's QML uses the platform look (symbols, system colours) too.
Q_IMPORT_QML_PLUGIN(Platform_AppearancePlugin)

namespace {

// Routes what a start of the program asked for: links and files, a user activity, and a quick
// action chosen while the app runs.
void routeRequest(ZerezozuApp &zerezozuApp, const LaunchRequest &request) {
    for (const QUrl &url : request.urls) {
        zerezozuApp.open(url);
    }
    if (request.userActivity) {
        zerezozuApp.continueUserActivity(*request.userActivity);
    }
    if (request.shortcut) {
        SceneDelegate::performActionFor(*request.shortcut);
    }
}

} // namespace

int main(int argc, char *argv[]) {
    // Before any thread allocates: a large store's buffers go back to the system when freed.
    Platform::LargeBuffers::mapLargeBlocksApart();
    QGuiApplication app(argc, argv);
    // The coin's 3D scene renders into every window's surface: asked for before any window
    // exists, and only once the application does (earlier it crashes).
    QSurfaceFormat::setDefaultFormat(coinSceneSurfaceFormat());
    // Before anything writes a date, a number or a text of the user's language.
    QLocale::setDefault(Translations::appLocale());
    // Before anything logs: lines logged earlier would reach no logger. The version banner
    // reports the build numbers of the usage bookkeeping.
    setupLogging([] {
        const AppUsageManager &usage = AppUsageManager::shared();
        return LoggingSetup::BuildNumbers{usage.currentAppBuild.get(), usage.lastAppBuild.get()};
    });
    QGuiApplication::setApplicationName(QStringLiteral("Wheelwise"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("larkfen.com"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.larkfen.wheelwise"));
    QGuiApplication::setApplicationVersion(
        QString::fromStdString(Platform::PlatformInfo::appVersion()));

    CommandLine commandLine;
    QString usageError;
    if (!CommandLine::parse(QGuiApplication::arguments(), commandLine, usageError)) {
        std::fprintf(stderr, "%s\n", qPrintable(usageError));
        return 2;
    }
    commandLine.applyToPlatformInfo();

    // The app's folders (WHEELWISE_HOME, WHEELWISE_APP_GROUP) exist before anything uses them.
    std::filesystem::path failedFolder;
    if (const std::error_code error = Platform::StorageLocations::prepareFolders(&failedFolder)) {
        std::fprintf(stderr, "wheelwise: cannot create %s: %s\n", failedFolder.c_str(),
                     error.message().c_str());
        return 1;
    }

    // One running program per home folder: a later start hands its input over and ends. A
    // screenshot run is always a program of its own.
    const bool takingScreenshot = !commandLine.screenshotPath.isEmpty();
    std::unique_ptr<Platform::SingleInstance::SingleInstance> singleInstance;
    if (!takingScreenshot) {
        singleInstance = std::make_unique<Platform::SingleInstance::SingleInstance>(
            Platform::SingleInstance::SingleInstance::socketPath(
                QString::fromStdString(Platform::StorageLocations::homeFolder().string())));
        switch (singleInstance->start()) {
        case Platform::SingleInstance::SingleInstance::Role::secondary:
            if (Platform::SingleInstance::SingleInstance::send(singleInstance->path(),
                                                               commandLine.request.toMessages())) {
                Log::info("Handed the start over to the running app");
                return 0;
            }
            std::fprintf(stderr, "wheelwise: the running app did not take the request\n");
            return 1;
        case Platform::SingleInstance::SingleInstance::Role::failed:
            // Still usable on its own; only the hand-over of later starts is lost.
            Log::warn("Cannot listen for later starts of the app");
            singleInstance.reset();
            break;
        case Platform::SingleInstance::SingleInstance::Role::primary:
            LoggingSetup::logRefusedConnections(*singleInstance);
            // The home is ours alone now: what a killed export, import or restore left in
            // its temporary folder can go.
            BackupManager::removeTemporaryLeftovers(Platform::StorageLocations::temporaryFolder());
            break;
        }
    }

    // Every delay, timeout and timer of the app runs on the main loop through this scheduler.
    Platform::MainQueueScheduler mainQueue;
    ZerezozuCore::setMainScheduler(&mainQueue);
    const auto uninstallScheduler = qScopeGuard([] { ZerezozuCore::setMainScheduler(nullptr); });

    // The texts of the user's language, with English underneath.
    Translations::install();

    // A quick action that started the app waits here for the launch.
    AppDelegate appDelegate;
    appDelegate.configurationForConnecting(commandLine.request.shortcut);

    // The long-lived stores and managers; their start-up work runs in the launch task, the
    // cloud sync's after the first frame of the launched app.
    FirstFrame firstFrame;
    AppContainer::Environment environment;
    environment.launchSteps.afterFirstFrame = [&firstFrame](std::function<void()> work) {
        firstFrame.whenShown(std::move(work));
    };
    AppContainer container{std::move(environment)};
    ZerezozuApp zerezozuApp(container, appDelegate);
    zerezozuApp.observeApplicationState();
    LaunchRequest coldStart = commandLine.request;
    coldStart.shortcut.reset();
    routeRequest(zerezozuApp, coldStart);

    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QQmlApplicationEngine engine;
    // The modules loaded when a screen first needs them (the coin's 3D scene), kept beside the
    // program.
    engine.addImportPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/" ZEREZOZU_QML_MODULES_RELATIVE));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Zerezozu/Main.qml")));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }

    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window) {
        std::fprintf(stderr, "wheelwise: the root object is not a window\n");
        return 1;
    }
    // A real screen smaller than the device gets a window that fits it; screenshots and
    // windows without a screen keep the device's size.
    std::optional<QSize> availableArea;
    if (!takingScreenshot && QGuiApplication::platformName() != QLatin1String("offscreen") &&
        window->screen() != nullptr) {
        // The frame, where the window system has told it already, takes room too.
        const QMargins frame = window->frameMargins();
        availableArea = window->screen()->availableGeometry().size().shrunkBy(frame);
    }
    window->resize(commandLine.windowSize(availableArea));
    firstFrame.watch(window);

    if (singleInstance) {
        QObject::connect(singleInstance.get(),
                         &Platform::SingleInstance::SingleInstance::messageReceived, &zerezozuApp,
                         [&zerezozuApp, window](const QByteArray &message) {
                             LaunchRequest request;
                             if (!request.addMessage(message)) {
                                 Log::warn("Ignoring a malformed request of another start");
                                 return;
                             }
                             routeRequest(zerezozuApp, request);
                             window->requestActivate();
                         });
    }

    if (takingScreenshot) {
        auto *capture = new WindowCapture(window, commandLine.screenshotPath, &app);
        QObject::connect(capture, &WindowCapture::finished, &app,
                         [](bool saved, const QString &message) {
                             std::fprintf(saved ? stdout : stderr, "%s\n", qPrintable(message));
                             QCoreApplication::exit(saved ? 0 : 1);
                         });
        QObject::connect(&zerezozuApp, &ZerezozuApp::readyToCapture, capture,
                         &WindowCapture::captureWhenSettled);
    }

    // Ending the program by a signal (the session's SIGTERM, Ctrl+C's SIGINT) leaves the event
    // loop the way closing the window or Ctrl+Q does, so the pending store write below still
    // finishes; the default action would end the process before it.
    Platform::TerminationSignals terminationSignals;
    if (terminationSignals.install()) {
        QObject::connect(&terminationSignals, &Platform::TerminationSignals::terminationRequested,
                         &app, [](int signalNumber) {
                             Log::info("Quitting on signal " + std::to_string(signalNumber));
                             QCoreApplication::quit();
                         });
    } else {
        Log::warn("Cannot take over the termination signals");
    }

    // The launch task runs once the first screen is up.
    mainQueue.schedule(std::chrono::nanoseconds::zero(),
                       [&zerezozuApp] { zerezozuApp.runLaunchTask(); });

    const int status = QGuiApplication::exec();
    // Where sync stands is kept (an upload cut short goes on from here next time), and the last
    // change of the user data is on disk before the process goes.
    container.syncManager().saveStateNow();
    container.zerezozuStore()->waitForPendingWrites();
    // The sound engine's thread outlives main(): let it finish what it was given while the log
    // and the resources it uses still exist.
    if (AudioEngineManager *audio = AudioEngineManager::existing()) {
        audio->waitForEngine();
    }
    return status;
}
