#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The device-shake notification: posted each time the device is shaken, delivered at once to
// every observer (DeviceShakeViewModifier in QML). A desktop has no motion sensor; the window
// posts it for the gesture that stands in for a shake. Main thread only.
class DeviceShake : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr const char *notificationName = "deviceDidShakeNotification";

    static DeviceShake &shared();
    static DeviceShake *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Tells every observer that the device was shaken.
    Q_INVOKABLE void post();

signals:
    void deviceDidShake();

private:
    DeviceShake() = default;
};
