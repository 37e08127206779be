/*
 * Holds work back until the watched window has ended its launch transition and then swapped a
 * frame. checkTransition() leads to shown(), which empties the queue.
 */
#include "Zerezozu/Interface/App/FirstFrame.h"

#include "Zerezozu/Interface/App/WindowCapture.h"

#include <QTimer>
#include <utility>

FirstFrame::FirstFrame(QObject *parent)
    : QObject(parent) {}

void FirstFrame::whenShown(std::function<void()> work) {
    if (!work) {
        return;
    }
    if (!m_shown) {
        m_waiting.push_back(std::move(work));
        return;
    }
    QTimer::singleShot(0, this, std::move(work));
}

void FirstFrame::watch(QQuickWindow *window) {
    if (m_window || m_shown || window == nullptr) {
        return;
    }
    m_window = window;
    m_transitionConnection =
        WindowCapture::connectToLaunchTransition(*window, this, "checkTransition()");
    // The transition may have ended already, with no further change to report.
    checkTransition();
}

void FirstFrame::checkTransition() {
    if (!m_window || m_shown || m_waitingForFrame ||
        !WindowCapture::launchTransitionHasEnded(*m_window)) {
        return;
    }
    disconnect(m_transitionConnection);
    m_waitingForFrame = true;
    WindowCapture::afterNextFrame(*m_window, this, [this] { shown(); });
}

void FirstFrame::shown() {
    m_shown = true;
    // The queue is emptied first, so work that calls whenShown() again goes to the timer and
    // cannot alter the running loop.
    for (std::function<void()> &work : std::exchange(m_waiting, {})) {
        work();
    }
}
