// The launch benchmark's floor: a bare Qt Quick window that renders one frame, saves it as a
// PNG and exits, the least a program of ours that shows a screen can do.
//
//   LaunchBenchmarkBareWindow <picture.png>

#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: LaunchBenchmarkBareWindow <picture.png>\n");
        return 2;
    }
    const QString path = arguments.at(1);

    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\n"
                    "Window { width: 390; height: 844; visible: true; color: \"white\"\n"
                    "  Text { anchors.centerIn: parent; text: \"Wheelwise\" } }\n");
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (window == nullptr) {
        return 1;
    }
    int status = 1;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [window, path, &status] {
            QTimer::singleShot(0, window, [window, path, &status] {
                status = window->grabWindow().save(path, "PNG") ? 0 : 1;
                QCoreApplication::quit();
            });
        },
        Qt::SingleShotConnection);
    QGuiApplication::exec();
    return status;
}
