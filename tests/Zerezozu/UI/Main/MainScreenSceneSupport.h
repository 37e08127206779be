#pragma once

#include "Zerezozu/UI/Presentation/PresentationHost.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Zerezozu/UI/ItemSearch.h"
#include "tests/Zerezozu/UI/SceneCapture.h"

#include <QList>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Writes the window's frame to $WHEELWISE_SCREENSHOT_DIR/<name>.png when that is set, so the
// screens can be looked at; the frame is returned either way.
inline QImage captureScene(QQuickWindow *window, const QString &name) {
    QTest::qWait(400);
    const QImage image = window->grabWindow();
    keepSceneCapture(image, name);
    return image;
}

// The app's root screen, named "root", on the scene's app state and presentation host.
inline const QString rootViewScene = QStringLiteral(R"(
    ZerezozuRootView {
        objectName: "root"
        anchors.fill: parent
        appState: window.appState
        presentationHost: host
    }
)");

// A window like the app's: a presentation layer whose root screen is the given QML, with a
// stand-in app state (`appState`, a pending tool of -1 for none) beside it. Installs a
// virtual main scheduler while it lives.
class MainScreenScene {
public:
    MainScreenScene(const QString &rootScreen, QSize size) {
        ZerezozuCore::setMainScheduler(&scheduler);
        QQmlComponent component(&engine);
        component.setData(QStringLiteral(R"(
            import QtQuick
            import QtQuick.Window
            import Zerezozu

            Window {
                id: window
                visible: true
                color: "#F2F2F7"
                property QtObject appState: QtObject {
                    property int pendingTool: -1
                }

                PresentationHost {
                    id: host
                    objectName: "host"
                    anchors.fill: parent
                    %1
                }
            }
        )")
                              .arg(rootScreen)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/tests/MainScreenScene.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        window->resize(size);
        host = window->findChild<PresentationHost *>(QStringLiteral("host"));
        appState = window->property("appState").value<QObject *>();
        QTest::qWait(50);
    }

    ~MainScreenScene() {
        window.reset();
        ZerezozuCore::setMainScheduler(nullptr);
    }

    template<typename T = QQuickItem>
    T *find(const QString &name) const {
        return findInScene<T>(window.get(), name);
    }

    QImage capture(const QString &name) const { return captureScene(window.get(), name); }

    ZerezozuCore::VirtualScheduler scheduler;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    PresentationHost *host = nullptr;
    QObject *appState = nullptr;
};
