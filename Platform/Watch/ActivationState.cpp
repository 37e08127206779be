#include "Platform/Watch/ActivationState.h"

namespace Platform::Watch {

std::string_view activationStateName(ActivationState state) {
    switch (state) {
    case ActivationState::notActivated:
        return "notActivated";
    case ActivationState::inactive:
        return "inactive";
    case ActivationState::activated:
        return "activated";
    }
    return "notActivated";
}

} // namespace Platform::Watch
