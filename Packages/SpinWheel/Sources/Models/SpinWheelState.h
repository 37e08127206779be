#pragma once

#include "ZerezozuCore/JsonCoding.h"

#include <string>
#include <string_view>

namespace SpinWheel {

// What the wheel is doing: at rest with no result, spinning, or at rest showing the item a spin
// landed on. Codable in the standard form of an enum with associated values:
// {"idle":{}}, {"spinning":{}}, {"selected":{"itemID":"…"}}.
class SpinWheelState {
public:
    static constexpr std::string_view typeName = "SpinWheelState";

    enum class Case { idle, spinning, selected };

    static SpinWheelState idle() { return SpinWheelState(Case::idle, {}); }
    // A spin (button, trigger or fling) is running, or a touch interrupted one.
    static SpinWheelState spinning() { return SpinWheelState(Case::spinning, {}); }
    // At rest after a spin that landed on the item with this id.
    static SpinWheelState selected(std::string itemID) {
        return SpinWheelState(Case::selected, std::move(itemID));
    }

    Case kind() const { return m_case; }
    bool isIdle() const { return m_case == Case::idle; }
    bool isSpinning() const { return m_case == Case::spinning; }
    bool isSelected() const { return m_case == Case::selected; }
    // The landed item's id while selected; empty otherwise.
    const std::string &itemID() const { return m_itemID; }

    friend bool operator==(const SpinWheelState &, const SpinWheelState &) = default;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    // Needs exactly one known case key ("idle", "spinning", "selected"; other keys are not
    // read); the value under it must be an object, which for "selected" holds "itemID".
    static SpinWheelState decode(const ZerezozuCore::JsonValue &value);

private:
    SpinWheelState(Case kind, std::string itemID)
        : m_case(kind)
        , m_itemID(std::move(itemID)) {}

    Case m_case;
    std::string m_itemID;
};

} // namespace SpinWheel
