#include "Platform/Defaults/StorageLocations.h"
#include "Zerezozu/App/CommandLine.h"
#include "Zerezozu/App/WindowCapture.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <filesystem>

Q_IMPORT_QML_PLUGIN(ZerezozuPlugin)

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Wheelwise"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("larkfen.com"));
    QGuiApplication::setApplicationVersion(QStringLiteral(WHEELWISE_VERSION));

    CommandLine commandLine;
    QString usageError;
    if (!CommandLine::parse(QGuiApplication::arguments(), commandLine, usageError)) {
        std::fprintf(stderr, "%s\n", qPrintable(usageError));
        return 2;
    }

    // The app's folders (WHEELWISE_HOME, WHEELWISE_APP_GROUP) exist before anything uses them.
    std::filesystem::path failedFolder;
    if (const std::error_code error = Platform::StorageLocations::prepareFolders(&failedFolder)) {
        std::fprintf(stderr, "wheelwise: cannot create %s: %s\n", failedFolder.c_str(),
                     error.message().c_str());
        return 1;
    }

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

    return QGuiApplication::exec();
}
