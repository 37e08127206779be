#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <functional>
#include <vector>

// The first frame of the launched app: the first frame a window swaps once its launch transition
// has ended (its launchTransitionEnded property is true, as WindowCapture reads it; a window
// without the property counts as ended). Work that should not hold that frame back waits for it
// here and runs from the event loop after it, in the order it was given. Main thread.
class FirstFrame final : public QObject {
    Q_OBJECT

public:
    explicit FirstFrame(QObject *parent = nullptr);

    // Runs `work` after the first frame; soon, from the event loop, once it has been shown.
    void whenShown(std::function<void()> work);
    // Watches `window` for the first frame; once only.
    void watch(QQuickWindow *window);
    bool isShown() const { return m_shown; }

private slots:
    void checkTransition();

private:
    void shown();

    QPointer<QQuickWindow> m_window;
    std::vector<std::function<void()>> m_waiting;
    bool m_shown = false;
    bool m_waitingForFrame = false;
    QMetaObject::Connection m_transitionConnection;
};
