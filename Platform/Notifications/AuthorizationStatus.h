#pragma once

#include <optional>
#include <string_view>

namespace Platform::Notifications {

// Whether the app may post notifications.
enum class AuthorizationStatus {
    notDetermined, // never asked
    denied,
    authorized,
    provisional, // granted without asking; delivered quietly
    ephemeral,   // granted for a limited time only
};

// The case name ("notDetermined", "provisional" ...), as the centre's file stores it.
std::string_view authorizationStatusName(AuthorizationStatus status);
std::optional<AuthorizationStatus> authorizationStatusFromName(std::string_view name);

} // namespace Platform::Notifications
