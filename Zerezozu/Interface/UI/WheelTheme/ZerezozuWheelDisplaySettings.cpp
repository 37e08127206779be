/*
 * Turns the setting flags into an ordered list of badges, and wraps the same list for QML.
 */
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelDisplaySettings.h"

std::vector<ZerezozuWheelDisplayFeature> ZerezozuWheelDisplaySettings::features() const {
    std::vector<ZerezozuWheelDisplayFeature> badges{
        ZerezozuWheelDisplayFeature::allowRepeats(allowRepeats)};
    if (hideWeights) {
        badges.push_back(ZerezozuWheelDisplayFeature::hideWeights());
    }
    if (speakResult) {
        badges.push_back(ZerezozuWheelDisplayFeature::speakResult());
    }
    return badges;
}

QVariantList ZerezozuWheelDisplaySettings::qmlFeatures() const {
    QVariantList list;
    for (const ZerezozuWheelDisplayFeature &feature : features()) {
        // Each badge is boxed in a QVariant because a QVariantList holds only variants; the order
        // of features() is kept.
        list.append(QVariant::fromValue(feature));
    }
    return list;
}
