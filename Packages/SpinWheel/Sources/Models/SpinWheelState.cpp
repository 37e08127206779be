/*
 * Converts the wheel state to and from JSON, as an object whose single case key holds a payload
 * object. Both directions share the key constants, so encode and decode stay in step. Decoding
 * first settles which case is present, then reads that case's payload.
 */
#include "Packages/SpinWheel/Sources/Models/SpinWheelState.h"

#include <array>
#include <optional>

namespace SpinWheel {
namespace {

using ZerezozuCore::Json;

constexpr std::string_view idleKey = "idle";
constexpr std::string_view spinningKey = "spinning";
constexpr std::string_view selectedKey = "selected";
constexpr std::string_view itemIDKey = "itemID";

// The case keys in the order of the cases.
constexpr std::array<std::string_view, 3> caseKeys = {idleKey, spinningKey, selectedKey};

} // namespace

ZerezozuCore::Json SpinWheelState::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    Json object = Json::object();
    switch (m_case) {
    case Case::idle:
        object[std::string(idleKey)] = Json::object();
        break;
    case Case::spinning:
        object[std::string(spinningKey)] = Json::object();
        break;
    case Case::selected:
        // Only this case has a payload: the item id is written under itemIDKey inside the nested
        // object.
        object[std::string(selectedKey)] =
            ZerezozuCore::JsonObjectWriter(encoder).encode(itemIDKey, m_itemID).take();
        break;
    }
    return object;
}

SpinWheelState SpinWheelState::decode(const ZerezozuCore::JsonValue &value) {
    const ZerezozuCore::JsonObject container = value.object();

    std::optional<std::size_t> found;
    int knownKeys = 0;
    for (std::size_t index = 0; index < caseKeys.size(); ++index) {
        // Counts matches instead of stopping at the first, so that {"idle":{},"spinning":{}}
        // reaches 2 and is refused, as is {} with 0.
        if (container.contains(caseKeys[index])) {
            found = index;
            ++knownKeys;
        }
    }
    if (knownKeys != 1) {
        throw ZerezozuCore::DecodingError(
            ZerezozuCore::DecodingError::Kind::TypeMismatch, std::string(typeName), std::nullopt,
            container.codingPath(), "Invalid number of keys found, expected one.");
    }

    // Exactly one key matched, so found is set here.
    const std::string_view key = caseKeys[*found];
    // The case's payload must be an object even when it carries nothing.
    const ZerezozuCore::JsonObject payload = container.at(key)->object();
    if (key == idleKey)
        return idle();
    if (key == spinningKey)
        return spinning();
    // With idle and spinning returned above, the remaining key is "selected".
    return selected(payload.decode<std::string>(itemIDKey));
}

} // namespace SpinWheel
