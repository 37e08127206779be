#pragma once

#include "Zerezozu/UI/Presentation/PresentationHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A phone-sized window with a presentation layer and a stack view, holding one item made from
// QML, for the list's and the tag chooser's screen tests.
class QmlScene {
public:
    // `content` is QML for the item inside the host (imports QtQuick, Controls and Zerezozu).
    explicit QmlScene(const QByteArray &content, QSize size = {390, 844}) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Window\nimport QtQuick.Controls.Basic\n"
                          "import Zerezozu\n"
                          "Window { visible: true; color: \"#F2F2F7\"\n"
                          "  PresentationHost { objectName: \"host\"; anchors.fill: parent\n" +
                              content + "\n} }",
                          QUrl(QStringLiteral("qrc:/tests/ListQmlScene.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        window->resize(size);
        host = window->findChild<PresentationHost *>(QStringLiteral("host"));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    ~QmlScene() {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QmlScene(const QmlScene &) = delete;
    QmlScene &operator=(const QmlScene &) = delete;

    template<class T = QQuickItem>
    T *find(const QString &name) const {
        return window ? window->findChild<T *>(name) : nullptr;
    }

    void tap(QQuickItem *item) {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    void waitForFrame() {
        QSignalSpy swapped(window.get(), &QQuickWindow::frameSwapped);
        window->update();
        swapped.wait(3000);
    }

    // Writes what the window shows to /tmp/list/<name>.png, to be looked at.
    void grab(const QString &name) {
        waitForFrame();
        QDir().mkpath(QStringLiteral("/tmp/list"));
        const QImage image = window->grabWindow();
        EXPECT_FALSE(image.isNull());
        image.save(QStringLiteral("/tmp/list/") + name + QStringLiteral(".png"));
    }

    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    PresentationHost *host = nullptr;
};
