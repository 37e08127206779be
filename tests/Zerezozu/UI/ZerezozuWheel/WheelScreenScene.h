#pragma once

#include "Zerezozu/UI/Presentation/AlertController.h"
#include "Zerezozu/UI/Presentation/PresentationHost.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace WheelScreenTest {

// The alert on top of the host's screens, if any.
inline AlertController *topAlert(const PresentationHost &host) {
    const auto screens = host.presentedScreens();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        if (auto *alert = qobject_cast<AlertController *>(*it);
            alert && !alert->isBeingDismissed()) {
            return alert;
        }
    }
    return nullptr;
}

inline void waitForFrame(QQuickWindow *window) {
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    // QQuickWindow::update(), not QWindow::requestUpdate(): only the former tells the render
    // loop a frame is due, so a scene that is already still swaps again too.
    window->update();
    EXPECT_TRUE(swapped.wait(3000));
}

// A phone-sized offscreen window whose presentation layer shows `rootItem` (QML, may be
// empty), for tests that present sheets and alerts. The test's virtual time must be installed
// first and outlive the scene.
class Scene {
public:
    explicit Scene(const QByteArray &rootItem = {}) {
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Window
            import Zerezozu

            Window {
                visible: true
                width: 390
                height: 844
                color: "#F2F2F7"

                PresentationHost {
                    objectName: "host"
                    anchors.fill: parent
                    )" + rootItem +
                              R"(
                }
            }
        )",
                          QUrl(QStringLiteral("qrc:/tests/WheelScreenScene.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        host = window->findChild<PresentationHost *>(QStringLiteral("host"));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    ~Scene() {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Scene(const Scene &) = delete;
    Scene &operator=(const Scene &) = delete;

    template<class T = QQuickItem>
    T *find(const char *name) const {
        return window->findChild<T *>(QString::fromUtf8(name));
    }

    // The alert on top, if any.
    AlertController *topAlert() const { return WheelScreenTest::topAlert(*host); }

    void waitForFrame() { WheelScreenTest::waitForFrame(window.get()); }

    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    PresentationHost *host = nullptr;
};

} // namespace WheelScreenTest
