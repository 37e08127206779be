#include "Zerezozu/App/WindowCapture.h"

#include <QImage>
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
