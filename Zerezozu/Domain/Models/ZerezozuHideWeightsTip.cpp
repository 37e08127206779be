/*
 * Supplies the text, display limit and eligibility rules of the hint about hiding weights, reading
 * its conditions from the parameters ZerezozuTip owns.
 */
#include "Zerezozu/Domain/Models/ZerezozuHideWeightsTip.h"

#include "Zerezozu/Domain/Models/ZerezozuTip.h"

#include <QtGlobal>

std::string ZerezozuHideWeightsTip::id() const {
    return "tip.wheel.hide_weights";
}

QString ZerezozuHideWeightsTip::title() const {
    //% "Hide weights"
    return qtTrId("wheel_options_hide_weights");
}

std::optional<QString> ZerezozuHideWeightsTip::message() const {
    //% "Give every option a slice of the same size. The weights still decide the result."
    return qtTrId("wheel_options_hide_weights_tip");
}

std::vector<Platform::Tips::Rule> ZerezozuHideWeightsTip::rules() const {
    // Both parameters start as false, so at first the second rule passes and the first fails; the
    // hint has to wait until isWeightApplied becomes true.
    return {
        Platform::Tips::Rule(ZerezozuTip::isWeightApplied, [](bool applied) { return applied; }),
        Platform::Tips::Rule(ZerezozuTip::isHideWeightsEnabled,
                             [](bool hidden) { return !hidden; }),
    };
}

Platform::Tips::TipOptions ZerezozuHideWeightsTip::options() const {
    return {.maxDisplayCount = 3};
}
