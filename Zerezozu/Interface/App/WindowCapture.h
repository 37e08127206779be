#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <functional>

// Writes a window's first finished frame to a PNG file, then reports the outcome. Used by
// `--screenshot`, so a screen can be looked at without a display.
class WindowCapture : public QObject {
    Q_OBJECT

public:
    // The window's bool property that says its launch transition has ended (Main.qml).
    static constexpr const char *launchTransitionEndedProperty = "launchTransitionEnded";

    WindowCapture(QQuickWindow *window, QString path, QObject *parent = nullptr);

    // Whether `window`'s launch transition has ended; a window without the property has none.
    static bool launchTransitionHasEnded(const QQuickWindow &window);
    // Calls `receiver`'s slot `slot` (its signature, as "checkSettled()") each time the property
    // changes; no connection for a window without it.
    static QMetaObject::Connection connectToLaunchTransition(QQuickWindow &window,
                                                             QObject *receiver, const char *slot);
    // Runs `work` once, from `context`'s event loop, after the next frame `window` swaps (which
    // may be on the render thread), and asks for that frame: update(), not requestUpdate(), so
    // a window whose scene has not changed since its last frame still renders and swaps one.
    static void afterNextFrame(QQuickWindow &window, QObject *context, std::function<void()> work);

    // Starts waiting for the next frame.
    void captureNextFrame();
    // Captures the first frame once the launch transition has ended: the window's
    // launchTransitionEnded property is true (a window without it counts as settled) and no
    // presented screen is sliding in or out. Call once start-up work has finished.
    void captureWhenSettled();

signals:
    void finished(bool saved, const QString &message);

private slots:
    void checkSettled();

private:
    bool isSettled() const;
    void grab();

    QPointer<QQuickWindow> m_window;
    QString m_path;
    bool m_waitingToSettle = false;
    QMetaObject::Connection m_frameConnection;
    QMetaObject::Connection m_settledConnection;
};
