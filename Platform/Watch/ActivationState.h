#pragma once

#include <string_view>

namespace Platform::Watch {

// Where a watch session is in its life: only an activated session transfers anything.
enum class ActivationState {
    notActivated,
    inactive,
    activated,
};

// "notActivated", "inactive", "activated".
std::string_view activationStateName(ActivationState state);

} // namespace Platform::Watch
