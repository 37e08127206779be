/*
 * Builds the badges for the wheel settings and maps each one to its texts and symbol. The
 * factories fix the id and the on state, and the other methods derive their answer from those two
 * values alone. Titles exist both as raw keys and as looked-up text.
 */
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelDisplayFeature.h"

#include <QCoreApplication>

ZerezozuWheelDisplayFeature ZerezozuWheelDisplayFeature::allowRepeats(bool isOn) {
    return {ID::allowRepeats, isOn};
}

ZerezozuWheelDisplayFeature ZerezozuWheelDisplayFeature::hideWeights() {
    return {ID::hideWeights, true};
}

ZerezozuWheelDisplayFeature ZerezozuWheelDisplayFeature::speakResult() {
    return {ID::speakResult, true};
}

QString ZerezozuWheelDisplayFeature::titleKey() const {
    switch (m_id) {
    case ID::allowRepeats:
        return QStringLiteral("wheel_options_allow_repeats");
    case ID::hideWeights:
        return QStringLiteral("wheel_options_hide_weights");
    case ID::speakResult:
        return QStringLiteral("settings_speak_result");
    }
    // Reached only if the id holds a value outside the enum; each named case returns above.
    return {};
}

QString ZerezozuWheelDisplayFeature::symbol() const {
    switch (m_id) {
    case ID::allowRepeats:
        // This is the only symbol that depends on the on state, because the repeats badge is also
        // shown when off.
        return m_isOn ? QStringLiteral("repeat") : QStringLiteral("repeat.badge.xmark");
    case ID::hideWeights:
        return QStringLiteral("eye.slash");
    case ID::speakResult:
        return QStringLiteral("bubble");
    }
    return {};
}

QString ZerezozuWheelDisplayFeature::accessibilityValueKey() const {
    return m_isOn ? QStringLiteral("common_on") : QStringLiteral("common_off");
}

// The keys repeat those in titleKey(), so a renamed key must change in both places. When no
// translation is found, qtTrId returns the key itself.
QString ZerezozuWheelDisplayFeature::title() const {
    // The keys are listed here so that the translation files pick them up.
    switch (m_id) {
    case ID::allowRepeats:
        //% "Allow repeats"
        return qtTrId("wheel_options_allow_repeats");
    case ID::hideWeights:
        //% "Hide weights"
        return qtTrId("wheel_options_hide_weights");
    case ID::speakResult:
        //% "Speak result"
        return qtTrId("settings_speak_result");
    }
    return {};
}

QString ZerezozuWheelDisplayFeature::accessibilityValue() const {
    //% "On"
    return m_isOn ? qtTrId("common_on")
                  //% "Off"
                  : qtTrId("common_off");
}
