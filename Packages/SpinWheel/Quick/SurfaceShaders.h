#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace SpinWheel {

// Whether the running system offers surface shaders (version 17 and later). QML also checks
// the renderer: the software scene graph runs no shader.
class SurfaceShaders : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool available READ available CONSTANT)

public:
    static bool available();
    static SurfaceShaders *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

private:
    SurfaceShaders() = default;
};

} // namespace SpinWheel
