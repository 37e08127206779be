/*
 * One table serves both directions, so a name produced from a status is found again when read. The
 * two lookups differ on a miss: an unlisted status is given a default name, while an unknown name
 * yields nothing.
 */
#include "Platform/Notifications/AuthorizationStatus.h"

#include <array>
#include <utility>

namespace Platform::Notifications {

namespace {

// A new status needs a row here and a larger array size; without the row it would be named
// "notDetermined".
constexpr std::array<std::pair<AuthorizationStatus, std::string_view>, 5> names = {{
    {AuthorizationStatus::notDetermined, "notDetermined"},
    {AuthorizationStatus::denied, "denied"},
    {AuthorizationStatus::authorized, "authorized"},
    {AuthorizationStatus::provisional, "provisional"},
    {AuthorizationStatus::ephemeral, "ephemeral"},
}};

} // namespace

std::string_view authorizationStatusName(AuthorizationStatus status) {
    for (const auto &[candidate, name] : names) {
        if (candidate == status) {
            return name;
        }
    }
    return "notDetermined";
}

std::optional<AuthorizationStatus> authorizationStatusFromName(std::string_view name) {
    for (const auto &[status, candidate] : names) {
        if (candidate == name) {
            return status;
        }
    }
    return std::nullopt;
}

} // namespace Platform::Notifications
