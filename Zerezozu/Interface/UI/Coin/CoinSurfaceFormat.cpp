#include "Zerezozu/Interface/UI/Coin/CoinSurfaceFormat.h"

#include <QOpenGLContext>
#include <utility>

QSurfaceFormat coinSceneSurfaceFormat() {
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    if (QOpenGLContext::openGLModuleType() == QOpenGLContext::LibGLES) {
        format.setVersion(3, 0);
        return format;
    }
    format.setProfile(QSurfaceFormat::CoreProfile);
    for (const auto &[major, minor] : {std::pair{4, 3}, std::pair{3, 3}}) {
        format.setVersion(major, minor);
        QOpenGLContext probe;
        probe.setFormat(format);
        if (probe.create() && probe.format().version() >= std::pair{major, minor}) {
            // What the driver gives for what was asked: the newest version, its buffers.
            return probe.format();
        }
    }
    // No context to learn from (a platform without OpenGL, say): ask for the most the scene
    // uses and leave the rest to the platform.
    format.setVersion(4, 3);
    return format;
}
