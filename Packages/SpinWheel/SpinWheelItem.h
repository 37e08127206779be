#pragma once

#include "ZerezozuCore/Weightable.h"

#include <QColor>
#include <concepts>
#include <optional>
#include <string>

namespace SpinWheel {

// An item that the wheel draws as one slice and draws by weight. The wheel holds a list of
// items of any kinds (as shared pointers to this interface), so the requirements are virtual;
// equality and identity come with it because the wheel rebuilds its slices only when the items
// change and reports the landed item by id.
class SpinWheelItem {
public:
    SpinWheelItem() = default;
    SpinWheelItem(const SpinWheelItem &) = default;
    SpinWheelItem &operator=(const SpinWheelItem &) = default;
    virtual ~SpinWheelItem() = default;

    // The item's share of the draw; only enabled items with a weight above 0 take part.
    virtual float weight() const = 0;
    virtual bool enabled() const = 0;

    // The item's identity, stable while the item is shown.
    virtual std::string id() const = 0;

    // The text drawn on the item's slice.
    virtual std::string title() const = 0;
    // The item's own slice colour; none lets the wheel's palette choose.
    virtual std::optional<QColor> customColor() const = 0;

    // Items of different kinds are never equal.
    friend bool operator==(const SpinWheelItem &lhs, const SpinWheelItem &rhs) {
        return lhs.isEqual(rhs);
    }

protected:
    // Whether `other` is an item of this kind with the same value.
    virtual bool isEqual(const SpinWheelItem &other) const = 0;
};

// A type that offers everything an item must, whether or not it derives from SpinWheelItem:
// what a kind of item is checked against before it is wrapped for the wheel.
template<class T>
concept SpinWheelItemType = ZerezozuCore::Weightable<T> && std::equality_comparable<T> &&
    requires(const T &item) {
    { item.id() } -> std::convertible_to<std::string>;
    { item.title() } -> std::convertible_to<std::string>;
    { item.customColor() } -> std::same_as<std::optional<QColor>>;
};

static_assert(SpinWheelItemType<SpinWheelItem>);

} // namespace SpinWheel
