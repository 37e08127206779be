#pragma once

#include "Zerezozu/UI/Presentation/PresentationHost.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A phone-sized window with a presentation layer whose root screen is one big button, for
// tests that drive real presentations, toasts and taps offscreen. It installs a virtual main
// scheduler for as long as it lives.
class PresentationTestScene {
public:
    explicit PresentationTestScene(QSize size = {390, 844}) {
        ZerezozuCore::setMainScheduler(&scheduler);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Window
            import Zerezozu

            Window {
                visible: true
                color: "#F2F2F7"

                PresentationHost {
                    objectName: "host"
                    anchors.fill: parent

                    Rectangle {
                        objectName: "button"
                        property int taps: 0
                        anchors.centerIn: parent
                        width: 300
                        height: 300
                        color: "#34C759"
                        MouseArea {
                            anchors.fill: parent
                            onClicked: parent.taps++
                        }
                    }
                }
            }
        )",
                          QUrl(QStringLiteral("qrc:/tests/PresentationTestScene.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        window->resize(size);
        host = window->findChild<PresentationHost *>(QStringLiteral("host"));
        button = window->findChild<QQuickItem *>(QStringLiteral("button"));
        window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    ~PresentationTestScene() {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ZerezozuCore::setMainScheduler(nullptr);
    }

    PresentationTestScene(const PresentationTestScene &) = delete;
    PresentationTestScene &operator=(const PresentationTestScene &) = delete;

    int buttonTaps() const { return button->property("taps").toInt(); }

    // Taps the window at `point` (window coordinates), as a finger or mouse would.
    void tap(QPoint point) { QTest::mouseClick(window.get(), Qt::LeftButton, {}, point); }
    void tapCentre() { tap(QPoint(window->width() / 2, window->height() / 2)); }

    // Waits until the window has drawn a new frame, so that layouts are in place.
    void waitForFrame() {
        QSignalSpy swapped(window.get(), &QQuickWindow::frameSwapped);
        window->update();
        EXPECT_TRUE(swapped.wait(3000));
    }

    // Lets queued work and deferred deletions run.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ZerezozuCore::VirtualScheduler scheduler;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    PresentationHost *host = nullptr;
    QQuickItem *button = nullptr;
};
