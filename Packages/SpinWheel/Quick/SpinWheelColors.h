#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace SpinWheel {

// The module's named colours for QML, in the light or the dark scheme:
//     color: SpinWheelColors.named("instrument_surface", Look.dark)
class SpinWheelColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static SpinWheelColors *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Opaque black, with a line logged, for a name the module lacks.
    Q_INVOKABLE QColor named(const QString &name, bool dark) const;

private:
    SpinWheelColors() = default;
};

} // namespace SpinWheel
