#include "tests/Support/QuickScene.h"

#include "tests/Support/Eventually.h"
#include "tests/Support/SceneCapture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

QuickScene::QuickScene(std::unique_ptr<QQmlEngine> madeEngine)
    : ownedEngine(std::move(madeEngine))
    , engine(*ownedEngine) {}

QuickScene::~QuickScene() {
    release();
}

void QuickScene::release() {
    m_ownedItem.reset();
    m_ownedWindow.reset();
    window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (ownedEngine) {
        // Windows that the engine made itself go with it.
        ownedEngine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void QuickScene::loadWindow(const QByteArray &qml, const QUrl &url, QSize size) {
    QQmlComponent component(&engine);
    component.setData(qml, url);
    m_ownedWindow.reset(qobject_cast<QQuickWindow *>(component.create()));
    if (!m_ownedWindow) {
        ADD_FAILURE() << component.errorString().toStdString();
        return;
    }
    adoptWindow(m_ownedWindow.get(), size);
}

QQuickItem *QuickScene::loadItem(const QByteArray &qml, QSize size) {
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    m_ownedItem.reset(qobject_cast<QQuickItem *>(component.create()));
    if (!m_ownedItem) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    m_ownedWindow = std::make_unique<QQuickWindow>();
    m_ownedItem->setParentItem(m_ownedWindow->contentItem());
    m_ownedItem->setSize(QSizeF(size));
    adoptWindow(m_ownedWindow.get(), size);
    return m_ownedItem.get();
}

void QuickScene::adoptWindow(QQuickWindow *made, QSize size) {
    window = made;
    if (!window) {
        ADD_FAILURE() << "there is no window";
        return;
    }
    if (size.isValid()) {
        window->resize(size);
    }
    if (!window->isVisible()) {
        window->show();
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << "the window did not come on screen";
}

QPoint QuickScene::centreOf(const QQuickItem *item) const {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void QuickScene::tap(QPoint point) const {
    QTest::mouseClick(window, Qt::LeftButton, {}, point);
}

void QuickScene::tap(const QQuickItem *item) const {
    if (!item) {
        ADD_FAILURE() << "nothing to tap";
        return;
    }
    tap(centreOf(item));
}

void QuickScene::tap(const QString &name) const {
    const QQuickItem *item = find(name);
    EXPECT_NE(item, nullptr) << name.toStdString();
    tap(item);
}

void QuickScene::tapCentre() const {
    tap(QPoint(window->width() / 2, window->height() / 2));
}

bool QuickScene::tapVisible(const QString &name) const {
    QQuickItem *const target = findVisible(window->contentItem(), name);
    if (target == nullptr) {
        return false;
    }
    tap(target);
    return true;
}

void QuickScene::longPress(const QQuickItem *item, const std::function<bool()> &heldUntil) const {
    if (!item) {
        ADD_FAILURE() << "nothing to press";
        return;
    }
    const QPoint at = centreOf(item);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    // The long-press timer runs on the wall clock.
    EXPECT_TRUE(eventually(heldUntil, 5000)) << "the long press brought nothing up";
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    waitForFrame();
}

void QuickScene::drag(QPoint from, QPoint by, int steps) const {
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= steps; ++step) {
        QTest::mouseMove(window, from + by * step / steps, 16);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + by, 16);
    waitForFrame();
}

void QuickScene::type(const QString &text) const {
    for (const QChar character : text) {
        QTest::keyClick(window, character.toLatin1());
    }
}

bool waitForFrame(QQuickWindow *window, int timeoutMs) {
    if (!window) {
        ADD_FAILURE() << "there is no window";
        return false;
    }
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    const bool drawn = swapped.wait(timeoutMs);
    EXPECT_TRUE(drawn) << "the window drew no frame";
    return drawn;
}

bool QuickScene::waitForFrame(int timeoutMs) const {
    return ::waitForFrame(window, timeoutMs);
}

bool QuickScene::waitForFrames(int frames) const {
    for (int frame = 0; frame < frames; ++frame) {
        if (!waitForFrame()) {
            return false;
        }
    }
    return true;
}

bool QuickScene::waitUntilStill(int timeoutMs) const {
    // Frames asked for come faster than animations step (they move on the wall clock), so one
    // picture on two frames in a row proves nothing: it must stay for a while.
    constexpr qint64 stillForMs = 100;
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer unchanged;
    unchanged.start();
    QImage previous = window->grabWindow();
    while (waited.elapsed() < timeoutMs) {
        if (!waitForFrame()) {
            return false;
        }
        QImage current = window->grabWindow();
        if (current != previous) {
            previous = std::move(current);
            unchanged.restart();
        } else if (unchanged.elapsed() >= stillForMs) {
            return true;
        }
    }
    return false;
}

QImage QuickScene::capture(const QString &name) const {
    waitUntilStill();
    const QImage image = window->grabWindow();
    EXPECT_FALSE(image.isNull());
    keepSceneCapture(image, name);
    return image;
}

void QuickScene::settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool QuickScene::swipeOpen(QQuickItem *swiped, double startFraction, int distance) const {
    QObject *swipe = swiped->property("swipe").value<QObject *>();
    // A swipe that is closing takes no new drag.
    const bool closed = eventually(
        [&] {
            window->update();
            return qFuzzyIsNull(swipe->property("position").toDouble());
        },
        2000);
    const QPoint start =
        swiped->mapToScene(QPointF(swiped->width() * startFraction, swiped->height() / 2))
            .toPoint();
    drag(start, QPoint(-distance, 0));
    const bool opened =
        eventually([&] { return swipe->property("position").toDouble() <= -0.999; }, 2000);
    waitForFrame();
    return closed && opened;
}
