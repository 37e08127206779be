#pragma once

#include <optional>
#include <string_view>

// What a decision row asks the list to do with its decision. The raw text is the case name; it
// goes into the analytics event and the log line of each action.
enum class ActionType {
    makeKey,
    remove,
    tag,
    share,
    edit,
    duplicate,
};

std::string_view rawValue(ActionType type);
// None for any text that is not one of the six raw values.
std::optional<ActionType> actionTypeFromRawValue(std::string_view text);
