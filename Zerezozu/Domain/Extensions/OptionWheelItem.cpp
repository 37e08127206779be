/*
 * Adapts an option to the wheel, parsing its stored colour text anew on each call and comparing
 * items by the options they wrap.
 */
#include "Zerezozu/Domain/Extensions/OptionWheelItem.h"

#include "Zerezozu/Domain/Extensions/UIColor+Utils.h"

#include <QString>
#include <utility>

static_assert(SpinWheel::SpinWheelItemType<OptionWheelItem>);

OptionWheelItem::OptionWheelItem(ZerezozuCore::Option option)
    : m_option(std::move(option)) {}

std::optional<QColor> OptionWheelItem::customColor() const {
    const std::optional<std::string> &color = m_option.color();
    if (!color) {
        return std::nullopt;
    }
    return UIColor::fromHex(QString::fromStdString(*color), 1.0);
}

// The cast gives null for another kind of item, which therefore compares unequal.
bool OptionWheelItem::isEqual(const SpinWheel::SpinWheelItem &other) const {
    const auto *item = dynamic_cast<const OptionWheelItem *>(&other);
    return item && item->m_option == m_option;
}
