#pragma once

#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelDisplayFeature.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The wheel settings that a theme layout may show as badges: the effective values for the
// decision on the wheel. Compared field by field.
class ZerezozuWheelDisplaySettings {
    Q_GADGET
    QML_VALUE_TYPE(zerezozuWheelDisplaySettings)
    Q_PROPERTY(bool allowRepeats MEMBER allowRepeats)
    Q_PROPERTY(bool hideWeights MEMBER hideWeights)
    Q_PROPERTY(bool speakResult MEMBER speakResult)
    // The badges as `zerezozuWheelDisplayFeature` values, for QML.
    Q_PROPERTY(QVariantList features READ qmlFeatures)

public:
    bool allowRepeats = true;
    bool hideWeights = false;
    bool speakResult = false;

    // Always the repeats badge (on or off), then hide weights and speak result when they are on:
    // one to three badges in this order.
    std::vector<ZerezozuWheelDisplayFeature> features() const;

    friend bool operator==(const ZerezozuWheelDisplaySettings &,
                           const ZerezozuWheelDisplaySettings &) = default;

private:
    QVariantList qmlFeatures() const;
};
