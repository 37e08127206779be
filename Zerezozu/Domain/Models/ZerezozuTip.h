#pragma once

#include "Platform/Tips/Parameter.h"
#include "Platform/Tips/Tip.h"

// The owner of the two parameters the wheel's tips read. It is never shown itself: its title is
// empty and no screen presents it. The tips coordinator keeps both parameters equal to the facts
// they stand for; the datastore keeps their values across launches.
class ZerezozuTip final : public Platform::Tips::Tip {
public:
    // Whether the decision selected on the wheel applies weights.
    static const Platform::Tips::Parameter<bool> isWeightApplied;
    // Whether the user hides weights.
    static const Platform::Tips::Parameter<bool> isHideWeightsEnabled;

    // "tip.zerezozu"
    std::string id() const override;
    QString title() const override;
};
