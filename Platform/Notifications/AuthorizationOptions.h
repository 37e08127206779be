#pragma once

namespace Platform::Notifications {

// What an authorisation request asks for.
struct AuthorizationOptions {
    bool alert = false;
    bool sound = false;
    bool badge = false;
    // Granted without asking the user; such notifications are delivered quietly.
    bool provisional = false;

    bool operator==(const AuthorizationOptions &) const = default;
};

} // namespace Platform::Notifications
