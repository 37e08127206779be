#pragma once

#include "Platform/Notifications/NotificationRequest.h"

namespace Platform::Notifications {

// Shows a notification that fell due. Called on the main thread; must return at once and never
// fail the caller: a desktop without a notification service simply shows nothing.
class NotificationPresenter {
public:
    NotificationPresenter() = default;
    NotificationPresenter(const NotificationPresenter &) = delete;
    NotificationPresenter &operator=(const NotificationPresenter &) = delete;
    virtual ~NotificationPresenter();

    virtual void present(const NotificationRequest &request) = 0;
};

} // namespace Platform::Notifications
