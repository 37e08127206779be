#pragma once

#include "Platform/Notifications/AuthorizationStatus.h"

namespace Platform::Notifications {

// The app's notification settings as the centre reports them.
struct NotificationSettings {
    AuthorizationStatus authorizationStatus = AuthorizationStatus::notDetermined;
};

} // namespace Platform::Notifications
