#pragma once

#include "Platform/Tips/Tip.h"

// The wheel screen's hint that weights can be hidden: eligible while the selected decision
// applies weights and weight hiding is off, shown at most three times and never again once the
// user closed it.
class ZerezozuHideWeightsTip final : public Platform::Tips::Tip {
public:
    // "tip.wheel.hide_weights"
    std::string id() const override;
    QString title() const override;
    std::optional<QString> message() const override;
    std::vector<Platform::Tips::Rule> rules() const override;
    Platform::Tips::TipOptions options() const override;
};
