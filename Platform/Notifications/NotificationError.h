#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Notifications {

// Why the notification centre could not do what it was asked (a request it refused, an
// authorisation it could not record, a file it could not write).
class NotificationError : public std::runtime_error {
public:
    explicit NotificationError(const std::string &description)
        : std::runtime_error(description) {}
};

} // namespace Platform::Notifications
