/*
 * Converts actions to and from their raw text through one table, so that both directions read the
 * same pairs and a text given by one is accepted by the other.
 */
#include "Zerezozu/Interface/UI/ZerezozuList/ActionType.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<ActionType, std::string_view>, 6> rawValues{{
    {ActionType::makeKey, "makeKey"},
    {ActionType::remove, "remove"},
    {ActionType::tag, "tag"},
    {ActionType::share, "share"},
    {ActionType::edit, "edit"},
    {ActionType::duplicate, "duplicate"},
}};

} // namespace

std::string_view rawValue(ActionType type) {
    for (const auto &[value, text] : rawValues) {
        if (value == type) {
            return text;
        }
    }
    // Reached only for a value without a table entry, which gives an empty view.
    return {};
}

std::optional<ActionType> actionTypeFromRawValue(std::string_view text) {
    for (const auto &[value, raw] : rawValues) {
        if (raw == text) {
            return value;
        }
    }
    return std::nullopt;
}
