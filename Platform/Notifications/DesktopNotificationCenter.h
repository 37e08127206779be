#pragma once

#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Notifications/NotificationPresenter.h"

#include <filesystem>
#include <memory>

namespace Platform::Notifications {

// The notification centre of this desktop. It keeps the authorisation, the categories and the
// pending requests in one JSON file of the installation (see NotificationCenterState), so a
// person or a test can read what is scheduled and when it falls due; a file that does not read
// is set aside and the centre starts afresh. While the app runs, each request is shown through
// the presenter when its time comes (the wait runs on the main scheduler) and is then no
// longer pending; a request that fell due while the app was not running is shown at the next
// start.
//
// The desktop asks the user nothing: an authorisation request with the provisional option
// grants provisional authorisation, any other grants full authorisation, and a status of
// "denied" written into the file stays denied. Requests are refused while the app is not
// authorised.
//
// Create and destroy it on the main thread, with a main scheduler installed.
class DesktopNotificationCenter final : public NotificationCenter {
public:
    // <home>/Library/Notifications.json
    static std::filesystem::path defaultStateFile();

    // Without a presenter, notifications are shown through the desktop's notification
    // service (FreedesktopNotificationPresenter).
    explicit DesktopNotificationCenter(std::filesystem::path stateFile = defaultStateFile(),
                                       std::shared_ptr<NotificationPresenter> presenter = nullptr);
    // Finishes the operations already queued.
    ~DesktopNotificationCenter() override;

    const std::filesystem::path &stateFile() const;

    void getNotificationSettings(SettingsHandler handler) override;
    void requestAuthorization(AuthorizationOptions options, AuthorizationHandler handler) override;
    void add(NotificationRequest request, ErrorHandler handler = {}) override;
    void removePendingNotificationRequests(std::vector<std::string> identifiers) override;
    void getPendingNotificationRequests(RequestsHandler handler) override;
    void setNotificationCategories(std::vector<NotificationCategory> categories) override;
    void getNotificationCategories(CategoriesHandler handler) override;

    // Returns once every operation queued so far has run and answered.
    void waitUntilIdle();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace Platform::Notifications
