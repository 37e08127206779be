#pragma once

#include "Platform/Notifications/AuthorizationOptions.h"
#include "Platform/Notifications/NotificationCategory.h"
#include "Platform/Notifications/NotificationError.h"
#include "Platform/Notifications/NotificationRequest.h"
#include "Platform/Notifications/NotificationSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Notifications {

// The app's local notifications: the requests waiting to be delivered, the categories they
// belong to and whether the app may post at all.
//
// Every operation returns at once and runs in the order called on a queue of the centre's own;
// each answer is delivered on that queue, never on the caller's thread, so a caller on the main
// thread hands answers back itself. Callable from any thread.
class NotificationCenter {
public:
    using SettingsHandler = std::function<void(const NotificationSettings &settings)>;
    using AuthorizationHandler =
        std::function<void(bool granted, const std::optional<NotificationError> &error)>;
    using ErrorHandler = std::function<void(const std::optional<NotificationError> &error)>;
    using RequestsHandler = std::function<void(const std::vector<NotificationRequest> &requests)>;
    using CategoriesHandler =
        std::function<void(const std::vector<NotificationCategory> &categories)>;

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;
    virtual ~NotificationCenter();

    virtual void getNotificationSettings(SettingsHandler handler) = 0;
    // Asks for permission to post. `granted` tells whether the app may post afterwards.
    virtual void requestAuthorization(AuthorizationOptions options,
                                      AuthorizationHandler handler) = 0;

    // Adds the request, replacing a pending one with the same identifier. The handler (if any)
    // gets the reason when the request was refused.
    virtual void add(NotificationRequest request, ErrorHandler handler = {}) = 0;
    // Drops the pending requests with these identifiers; unknown identifiers are ignored and
    // notifications already delivered are not touched.
    virtual void removePendingNotificationRequests(std::vector<std::string> identifiers) = 0;
    // The pending requests, in the order they were added.
    virtual void getPendingNotificationRequests(RequestsHandler handler) = 0;

    // Replaces every category registered before; one category per identifier (a later one
    // with the same identifier wins).
    virtual void setNotificationCategories(std::vector<NotificationCategory> categories) = 0;
    virtual void getNotificationCategories(CategoriesHandler handler) = 0;
};

// The process-wide centre: the one installed in its ServiceSlot (the app container's), else the
// live one. Any thread.
NotificationCenter &currentNotificationCenter();

// The DesktopNotificationCenter of this process over the installation's files, made on first use
// and never released.
std::shared_ptr<NotificationCenter> liveNotificationCenter();

// One category per identifier, the last of each identifier kept, in the order first seen.
std::vector<NotificationCategory> uniqueCategories(std::vector<NotificationCategory> categories);

} // namespace Platform::Notifications
