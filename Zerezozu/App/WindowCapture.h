#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>

// Writes a window's first finished frame to a PNG file, then reports the outcome. Used by
// `--screenshot`, so a screen can be looked at without a display.
class WindowCapture : public QObject {
    Q_OBJECT

public:
    WindowCapture(QQuickWindow *window, QString path, QObject *parent = nullptr);

    // Starts waiting for the next frame. Call once start-up work has finished.
    void captureNextFrame();

signals:
    void finished(bool saved, const QString &message);

private:
    void grab();

    QPointer<QQuickWindow> m_window;
    QString m_path;
    QMetaObject::Connection m_frameConnection;
};
