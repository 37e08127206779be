#pragma once

#include "Zerezozu/UI/WheelTheme/DefaultZerezozuWheelDisplayMetrics.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// What the theme layouts' QML asks of C++: the Classic display's sizes for a region.
//     readonly property var metrics: ZerezozuWheelThemeCatalog.defaultDisplayMetrics(height)
class ZerezozuWheelThemeCatalog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ZerezozuWheelThemeCatalog *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Q_INVOKABLE DefaultZerezozuWheelDisplayMetrics defaultDisplayMetrics(double regionHeight) const;
    Q_INVOKABLE double defaultDisplaySpacing(double regionHeight) const;

private:
    ZerezozuWheelThemeCatalog() = default;
};
