#pragma once

#include "Zerezozu/UI/Common/Look.h"
#include "Zerezozu/UI/Presentation/PresentationHost.h"
#include "tests/Zerezozu/Eventually.h"
#include "tests/Zerezozu/UI/SceneCapture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStyleHints>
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

    // By object name, visible or not. Delegates of views and items made by loaders have no
    // QObject parent, so the item tree is walked as well as the object tree.
    template<class T = QQuickItem>
    T *find(const QString &name) const {
        if (!window) {
            return nullptr;
        }
        if (T *found = window->findChild<T *>(name)) {
            return found;
        }
        return findUnder<T>(window->contentItem(), name);
    }

    void tap(QQuickItem *item) {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    QPoint centreOf(QQuickItem *item) const {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    // A press held past the long-press time, then released where it was.
    void longPress(QQuickItem *item) {
        ASSERT_NE(item, nullptr);
        const QPoint at = centreOf(item);
        QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
        QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
        waitForFrame();
    }

    // A finger pressed at `from` and moved by `by` in small steps, then lifted.
    void drag(QPoint from, QPoint by, int steps = 12) {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= steps; ++step) {
            QTest::mouseMove(window.get(), from + by * step / steps, 16);
        }
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, from + by, 16);
        waitForFrame();
    }

    // Waits for `condition` (at most `milliseconds`); whether it came true.
    template<class Condition>
    static bool waitUntil(Condition condition, int milliseconds = 2000) {
        return eventually(condition, milliseconds);
    }

    // What the window shows, in the light and in the dark scheme.
    void grabBoth(const QString &name) {
        grab(name);
        Look::shared().setColorSchemeOverride(Platform::Appearance::ColorScheme::dark);
        grab(name + QStringLiteral("-dark"));
        Look::shared().setColorSchemeOverride(std::nullopt);
        waitForFrame();
    }

    // Waits until a StackView's push or pop has ended: it animates on the render loop, and
    // the stack takes no gesture until then. Whether it ended.
    bool waitUntilIdle(QObject *stack) {
        const bool idle = waitUntil(
            [&] {
                window->update();
                return !stack->property("busy").toBool();
            },
            5000);
        waitForFrame();
        return idle;
    }

    // Opens a swipe row's actions with a leftward drag of `distance` from `startFraction` of
    // its width; whether they came fully open.
    bool swipeOpen(QQuickItem *swiped, double startFraction, int distance) {
        QObject *swipe = swiped->property("swipe").value<QObject *>();
        // A swipe that is closing takes no new drag.
        const bool closed = waitUntil([&] {
            window->update();
            return qFuzzyIsNull(swipe->property("position").toDouble());
        });
        const QPoint start =
            swiped->mapToScene(QPointF(swiped->width() * startFraction, swiped->height() / 2))
                .toPoint();
        drag(start, QPoint(-distance, 0));
        const bool opened =
            waitUntil([&] { return swipe->property("position").toDouble() <= -0.999; });
        waitForFrame();
        return closed && opened;
    }

    // Types ASCII text into whatever has the focus.
    void type(const QString &text) {
        for (const QChar character : text) {
            QTest::keyClick(window.get(), character.toLatin1());
        }
    }

    void waitForFrame() {
        QSignalSpy swapped(window.get(), &QQuickWindow::frameSwapped);
        window->update();
        swapped.wait(3000);
    }

    // Grabs what the window shows, kept as <name>.png to be looked at (keepSceneCapture).
    void grab(const QString &name) {
        waitForFrame();
        const QImage image = window->grabWindow();
        EXPECT_FALSE(image.isNull());
        keepSceneCapture(image, name);
    }

    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template<class T>
    static T *findUnder(QQuickItem *item, const QString &name) {
        if (!item) {
            return nullptr;
        }
        if (T *found = item->findChild<T *>(name)) {
            return found;
        }
        for (QQuickItem *child : item->childItems()) {
            if (T *typed = qobject_cast<T *>(child); typed && child->objectName() == name) {
                return typed;
            }
            if (T *found = findUnder<T>(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    PresentationHost *host = nullptr;
};
