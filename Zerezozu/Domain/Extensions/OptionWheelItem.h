#pragma once

#include "Packages/SpinWheel/SpinWheelItem.h"
#include "ZerezozuCore/Option.h"

#include <QColor>
#include <optional>
#include <string>

// An option as one slice of the wheel. The core record knows nothing of the wheel module, so the
// wheel gets its options through this wrapper, which holds a copy of the option.
class OptionWheelItem final : public SpinWheel::SpinWheelItem {
public:
    explicit OptionWheelItem(ZerezozuCore::Option option);

    const ZerezozuCore::Option &option() const { return m_option; }

    float weight() const override { return m_option.weight(); }
    bool enabled() const override { return m_option.enabled(); }
    std::string id() const override { return m_option.id(); }

    // The option's name.
    std::string title() const override { return m_option.name(); }
    // The option's colour at full opacity; none when it has no colour or its text is not a
    // hex colour, so the palette colours the slice.
    std::optional<QColor> customColor() const override;

protected:
    bool isEqual(const SpinWheel::SpinWheelItem &other) const override;

private:
    ZerezozuCore::Option m_option;
};
