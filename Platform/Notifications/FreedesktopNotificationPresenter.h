#pragma once

#include "Platform/Notifications/NotificationPresenter.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace Platform::Notifications {

// Shows notifications through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). The call is sent without waiting for an
// answer: a session without a bus, or a bus without the service, shows nothing and costs the
// caller nothing. Main thread only.
class FreedesktopNotificationPresenter final : public NotificationPresenter {
public:
    // The session bus of DBUS_SESSION_BUS_ADDRESS, else the one at $XDG_RUNTIME_DIR/bus; none
    // when neither names one. Never starts a bus of its own.
    static std::optional<QString> sessionBusAddress();

    // Over the bus at `busAddress`; without one, over the session bus.
    explicit FreedesktopNotificationPresenter(std::optional<QString> busAddress = std::nullopt);
    ~FreedesktopNotificationPresenter() override;

    void present(const NotificationRequest &request) override;

    // How many notifications were handed to a bus (whether the service took them is not known).
    int sentCount() const { return m_sentCount; }

private:
    bool connectIfNeeded();

    std::optional<QString> m_busAddress;
    // Parent of the watchers of calls still on their way; they go with the presenter.
    std::unique_ptr<QObject> m_context;
    QString m_connectionName;
    bool m_triedToConnect = false;
    bool m_connected = false;
    int m_sentCount = 0;
};

} // namespace Platform::Notifications
