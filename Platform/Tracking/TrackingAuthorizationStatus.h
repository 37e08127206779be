#pragma once

#include <optional>
#include <string_view>

namespace Platform::Tracking {

// Whether the user lets the app track them across other companies' apps and sites, with the
// system's raw values.
enum class TrackingAuthorizationStatus : int {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorized = 3,
};

// "notDetermined", "restricted", "denied", "authorized".
std::string_view caseName(TrackingAuthorizationStatus status);
// The status of an exact case name; none for any other text.
std::optional<TrackingAuthorizationStatus> statusFromCaseName(std::string_view name);

// The answer WHEELWISE_TRACKING presets ("authorized", "denied" or "restricted"): given in place
// of the user's, so tests and runs without a display are never held by a window. None when the
// variable is unset or holds anything else (which is warned about).
std::optional<TrackingAuthorizationStatus> presetAnswer();

} // namespace Platform::Tracking
