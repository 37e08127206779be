#pragma once

#include "Zerezozu/Interface/UI/WheelTheme/DefaultZerezozuWheelDisplayMetrics.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// What the theme layouts' and the picker's QML asks of C++: the Classic display's sizes for a
// region, the count text of the instrument and alloy panels, and the cards' sizes.
//     readonly property var metrics: ZerezozuWheelThemeCatalog.defaultDisplayMetrics(height)
class ZerezozuWheelThemeCatalog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ZerezozuWheelThemeCatalog *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Q_INVOKABLE DefaultZerezozuWheelDisplayMetrics defaultDisplayMetrics(double regionHeight) const;
    Q_INVOKABLE double defaultDisplaySpacing(double regionHeight) const;

    // "5 options" (the localised count) when every option is available, else "3 / 5".
    Q_INVOKABLE QString optionCountText(int availableOptionCount, int totalOptionCount) const;
    // The picker's cards (ZerezozuWheelPickerMetrics).
    Q_INVOKABLE double cardSlotWidth(double containerWidth) const;
    Q_INVOKABLE double cardWidth(double containerWidth) const;
    Q_INVOKABLE double previewScale(double offeredWidth, double offeredHeight,
                                    bool themeFocus) const;
    Q_INVOKABLE double cardCornerRadius() const;

private:
    ZerezozuWheelThemeCatalog() = default;
};
