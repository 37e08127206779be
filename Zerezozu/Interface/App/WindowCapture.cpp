#include "Zerezozu/Interface/App/WindowCapture.h"

#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"

#include <QImage>
#include <QMetaProperty>
#include <QTimer>

WindowCapture::WindowCapture(QQuickWindow *window, QString path, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_path(std::move(path)) {}

void WindowCapture::captureNextFrame() {
    if (!m_window) {
        emit finished(false, QStringLiteral("There is no window to capture."));
        return;
    }
    // Grab outside the render pass: the frame has been swapped, the scene is complete.
    m_frameConnection = connect(m_window, &QQuickWindow::frameSwapped, this, [this] {
        disconnect(m_frameConnection);
        QTimer::singleShot(0, this, &WindowCapture::grab);
    });
    // update(), not requestUpdate(): only update() marks a frame as due, so a window whose
    // scene has not changed since its last frame still renders and swaps one.
    m_window->update();
}

void WindowCapture::captureWhenSettled() {
    if (!m_window) {
        emit finished(false, QStringLiteral("There is no window to capture."));
        return;
    }
    if (m_waitingToSettle) {
        return;
    }
    m_waitingToSettle = true;
    const QMetaObject *type = m_window->metaObject();
    const int index = type->indexOfProperty(launchTransitionEndedProperty);
    if (index >= 0 && type->property(index).hasNotifySignal()) {
        const QMetaMethod changed = type->property(index).notifySignal();
        const QMetaMethod check = metaObject()->method(
            metaObject()->indexOfMethod(QMetaObject::normalizedSignature("checkSettled()")));
        m_settledConnection = connect(m_window, changed, this, check);
    }
    // A presentation that slides in or out renders frames until it has ended: each frame looks
    // again.
    m_frameConnection =
        connect(m_window, &QQuickWindow::frameSwapped, this, &WindowCapture::checkSettled);
    checkSettled();
}

bool WindowCapture::isSettled() const {
    const QVariant ended = m_window->property(launchTransitionEndedProperty);
    if (ended.isValid() && !ended.toBool()) {
        return false;
    }
    for (const PresentationHost *host : PresentationHost::hosts()) {
        if (host->window() != m_window) {
            continue;
        }
        for (const PresentedScreen *screen : host->presentedScreens()) {
            if (screen->phase() == PresentedScreen::Phase::Appearing ||
                screen->phase() == PresentedScreen::Phase::Disappearing) {
                return false;
            }
        }
    }
    return true;
}

void WindowCapture::checkSettled() {
    if (!m_waitingToSettle) {
        return;
    }
    if (!m_window) {
        m_waitingToSettle = false;
        emit finished(false, QStringLiteral("The window closed before it could be captured."));
        return;
    }
    if (!isSettled()) {
        return;
    }
    m_waitingToSettle = false;
    disconnect(m_settledConnection);
    disconnect(m_frameConnection);
    captureNextFrame();
}

void WindowCapture::grab() {
    if (!m_window) {
        emit finished(false, QStringLiteral("The window closed before it could be captured."));
        return;
    }
    const QImage image = m_window->grabWindow();
    if (image.isNull()) {
        emit finished(false, QStringLiteral("The window could not be rendered."));
        return;
    }
    if (!image.save(m_path, "PNG")) {
        emit finished(false, QStringLiteral("Could not write %1.").arg(m_path));
        return;
    }
    emit finished(
        true,
        QStringLiteral("Wrote %1 (%2×%3).").arg(m_path).arg(image.width()).arg(image.height()));
}
