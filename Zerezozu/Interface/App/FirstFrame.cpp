#include "Zerezozu/Interface/App/FirstFrame.h"

#include "Zerezozu/Interface/App/WindowCapture.h"

#include <QMetaProperty>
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
    const QMetaObject *type = window->metaObject();
    const int index = type->indexOfProperty(WindowCapture::launchTransitionEndedProperty);
    if (index >= 0 && type->property(index).hasNotifySignal()) {
        const QMetaMethod check = metaObject()->method(
            metaObject()->indexOfMethod(QMetaObject::normalizedSignature("checkTransition()")));
        m_transitionConnection = connect(window, type->property(index).notifySignal(), this, check);
    }
    checkTransition();
}

void FirstFrame::checkTransition() {
    if (!m_window || m_shown || m_frameConnection) {
        return;
    }
    const QVariant ended = m_window->property(WindowCapture::launchTransitionEndedProperty);
    if (ended.isValid() && !ended.toBool()) {
        return;
    }
    disconnect(m_transitionConnection);
    // The frame is swapped on the render thread where there is one: the work is handed to this
    // object's thread, and runs from its event loop, not inside the frame's signal.
    m_frameConnection = connect(m_window, &QQuickWindow::frameSwapped, this, [this] {
        disconnect(m_frameConnection);
        QTimer::singleShot(0, this, &FirstFrame::shown);
    });
    // update(), not requestUpdate(): a scene that has not changed since the transition's last
    // frame renders one more all the same.
    m_window->update();
}

void FirstFrame::shown() {
    m_shown = true;
    for (std::function<void()> &work : std::exchange(m_waiting, {})) {
        work();
    }
}
