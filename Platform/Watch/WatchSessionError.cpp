/*
 * Pairs a readable description, kept by std::runtime_error, with a code that callers can branch
 * on.
 */
#include "Platform/Watch/WatchSessionError.h"

namespace Platform::Watch {

WatchSessionError::WatchSessionError(Code code, const std::string &description)
    : std::runtime_error(description)
    , m_code(code) {}

std::string_view WatchSessionError::codeName(Code code) {
    switch (code) {
    case Code::sessionNotActivated:
        return "sessionNotActivated";
    case Code::notReachable:
        return "notReachable";
    case Code::payloadUnsupportedTypes:
        return "payloadUnsupportedTypes";
    case Code::deliveryFailed:
        return "deliveryFailed";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "unknown";
}

} // namespace Platform::Watch
