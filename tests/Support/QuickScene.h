#pragma once

#include "tests/Support/ItemSearch.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

// Asks `window` for a frame and waits until it has drawn it, so that layouts and animations
// that run on frames have moved on; whether it came (not within the time is a test failure).
// QQuickWindow::update(), not QWindow::requestUpdate(): only the former tells the render loop
// a frame is due, so a scene that is already still draws again too.
bool waitForFrame(QQuickWindow *window, int timeoutMs = 3000);

// One offscreen window made from QML, with what screen tests do to it: find items by object
// name, tap, press and drag as a finger would, type, wait for frames and keep pictures of
// them. A scene that needs something in place before its QML is made (a virtual clock, the
// app's container) derives from this, sets that up in its constructor and then loads.
class QuickScene {
public:
    QuickScene(const QuickScene &) = delete;
    QuickScene &operator=(const QuickScene &) = delete;
    virtual ~QuickScene();

    // By object name, visible or not, through the object tree and the item tree (delegates of
    // views and items made by loaders have no QObject parent).
    template<class T = QQuickItem>
    T *find(const QString &name) const {
        return window ? findInScene<T>(window, name) : nullptr;
    }
    template<class T = QQuickItem>
    T *find(const char *name) const {
        return find<T>(QString::fromUtf8(name));
    }

    QPoint centreOf(const QQuickItem *item) const;

    // A tap (press and release) at `point` in window coordinates, or in the middle of `item`.
    void tap(QPoint point) const;
    void tap(const QQuickItem *item) const;
    // The item named `name`; not there is a test failure.
    void tap(const QString &name) const;
    void tapCentre() const;
    // Taps the middle of the first visible item named `name`; whether there was one.
    bool tapVisible(const QString &name) const;

    // A press held on `item` until `heldUntil` holds (what the long press brings up is
    // there), then released where it was. Not there within five seconds is a test failure.
    void longPress(const QQuickItem *item, const std::function<bool()> &heldUntil) const;

    // A finger pressed at `from` and moved by `by` in small steps, then lifted.
    void drag(QPoint from, QPoint by, int steps = 12) const;

    // Opens a swipe row's actions with a leftward drag of `distance` from `startFraction` of
    // its width; whether they came fully open.
    bool swipeOpen(QQuickItem *swiped, double startFraction, int distance) const;

    // Types ASCII text into whatever has the focus.
    void type(const QString &text) const;

    // Asks for a frame and waits until the window has drawn it (see ::waitForFrame).
    bool waitForFrame(int timeoutMs = 3000) const;

    // Waits until the window has drawn `frames` frames, each asked for after the last.
    bool waitForFrames(int frames) const;

    // Waits until the window's picture has stayed the same for a tenth of a second of frames:
    // what moves on the wall clock (transitions, scrolling into place) has come to rest. At
    // most `timeoutMs`; whether it came to rest.
    bool waitUntilStill(int timeoutMs = 2000) const;

    // The window's frame once it is still (at most two seconds of frames; a picture that keeps
    // moving is taken as it is); kept as <name>.png to be looked at when
    // $WHEELWISE_SCREENSHOT_DIR is set.
    QImage capture(const QString &name) const;

    // Lets queued work and deferred deletions run.
    static void settle();

    std::unique_ptr<QQmlEngine> ownedEngine;
    QQmlEngine &engine;
    QQuickWindow *window = nullptr;

protected:
    explicit QuickScene(std::unique_ptr<QQmlEngine> madeEngine = std::make_unique<QQmlEngine>());

    // Makes the window from `qml`, a document whose root is a Window, sizes it (unless `size`
    // is invalid: the QML's own size), shows it and waits until it is on screen. A failure to
    // make it is a test failure.
    void loadWindow(const QByteArray &qml, const QUrl &url, QSize size);
    // Makes an item from `qml` and shows it filling a plain window of `size`.
    QQuickItem *loadItem(const QByteArray &qml, QSize size);
    // Takes the window that the engine made (an application engine's root), sizes it and
    // waits until it is on screen.
    void adoptWindow(QQuickWindow *made, QSize size);
    // Closes the window and lets the engine go; a scene whose set-up must outlive its QML
    // calls this in its destructor.
    void release();

private:
    std::unique_ptr<QQuickWindow> m_ownedWindow;
    std::unique_ptr<QQuickItem> m_ownedItem;
};
