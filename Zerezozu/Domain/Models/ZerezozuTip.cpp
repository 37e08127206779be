/*
 * Defines the two parameters that other tips' rules read, both false until set, and a tip with an
 * id but no title text.
 */
#include "Zerezozu/Domain/Models/ZerezozuTip.h"

const Platform::Tips::Parameter<bool> ZerezozuTip::isWeightApplied{"ZerezozuTip",
                                                                   "+isWeightApplied", false};
const Platform::Tips::Parameter<bool> ZerezozuTip::isHideWeightsEnabled{
    "ZerezozuTip", "+isHideWeightsEnabled", false};

std::string ZerezozuTip::id() const {
    return "tip.zerezozu";
}

QString ZerezozuTip::title() const {
    return QString();
}
