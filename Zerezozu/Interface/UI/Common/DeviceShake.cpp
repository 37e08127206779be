#include "Zerezozu/Interface/UI/Common/DeviceShake.h"

#include <QQmlEngine>

DeviceShake &DeviceShake::shared() {
    // Never released: observers may disconnect from it until the end of the program.
    static DeviceShake *const instance = new DeviceShake();
    return *instance;
}

DeviceShake *DeviceShake::create(QQmlEngine *, QJSEngine *) {
    DeviceShake *const instance = &shared();
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

void DeviceShake::post() {
    emit deviceDidShake();
}
