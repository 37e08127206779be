#pragma once

#include <QDir>
#include <QImage>
#include <QString>

// Keeps a test scene's frame as $WHEELWISE_SCREENSHOT_DIR/<name>.png when that is set, so the
// screens can be looked at; without it nothing is written.
inline void keepSceneCapture(const QImage &image, const QString &name) {
    const QString folder = qEnvironmentVariable("WHEELWISE_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        return;
    }
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
