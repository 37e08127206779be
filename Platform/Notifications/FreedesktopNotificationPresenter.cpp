/*
 * Sends each notification request as one asynchronous D-Bus call to the desktop's notification
 * service. The first present() settles the bus address and opens a connection under this
 * presenter's own name; the outcome is remembered, so later calls reuse that connection or return
 * at once. Replies arrive through watchers parented to m_context and serve only for logging.
 * Without WHEELWISE_HAVE_QT_DBUS no connection is made and present() does nothing.
 */
#include "Platform/Notifications/FreedesktopNotificationPresenter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QVariantMap>
#include <QtGlobal>

#ifdef WHEELWISE_HAVE_QT_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

#include <atomic>

namespace Platform::Notifications {

namespace {

Q_LOGGING_CATEGORY(lcNotifications, "wheelwise.notifications")

QString uniqueConnectionName() {
    // Qt registers connections process-wide by name, so a shared name would let one presenter's
    // destructor close another's connection. The first presenter gets "wheelwise-notifications-1",
    // the next ends in 2.
    static std::atomic<int> counter{0};
    return QStringLiteral("wheelwise-notifications-%1").arg(++counter);
}

} // namespace

std::optional<QString> FreedesktopNotificationPresenter::sessionBusAddress() {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    // A variable set to empty text counts as unset here and falls through to the runtime folder.
    if (!address.isEmpty()) {
        return address;
    }
    const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeFolder.isEmpty()) {
        const QString socket = runtimeFolder + QStringLiteral("/bus");
        // Only the path's existence is tested, not whether a bus listens there. With
        // XDG_RUNTIME_DIR=/run/user/1000 the result is "unix:path=/run/user/1000/bus".
        if (QFileInfo::exists(socket)) {
            return QStringLiteral("unix:path=") + socket;
        }
    }
    return std::nullopt;
}

FreedesktopNotificationPresenter::FreedesktopNotificationPresenter(
    std::optional<QString> busAddress)
    : m_busAddress(std::move(busAddress))
    , m_context(std::make_unique<QObject>())
    , m_connectionName(uniqueConnectionName()) {}

FreedesktopNotificationPresenter::~FreedesktopNotificationPresenter() {
    // The watchers go first, so closing the connection below cannot run a reply handler.
    m_context.reset();
#ifdef WHEELWISE_HAVE_QT_DBUS
    // Tests the attempt rather than its success, so a name left over from a failed connection is
    // dropped too.
    if (m_triedToConnect) {
        QDBusConnection::disconnectFromBus(m_connectionName);
    }
#endif
}

bool FreedesktopNotificationPresenter::connectIfNeeded() {
#ifdef WHEELWISE_HAVE_QT_DBUS
    if (m_triedToConnect) {
        return m_connected;
    }
    // Set before the lookup so that the early return without an address also counts as the one
    // attempt; m_connected then stays false for good.
    m_triedToConnect = true;
    // Connecting to a local socket either succeeds or fails at once; the bus is looked up only
    // once, so a desktop without one is not asked again for every notification.
    const std::optional<QString> address = m_busAddress ? m_busAddress : sessionBusAddress();
    if (!address) {
        qCInfo(lcNotifications) << "No session bus: desktop notifications are not shown";
        return false;
    }
    // This object is only a handle: Qt keeps the connection open under its name until
    // disconnectFromBus().
    const QDBusConnection connection = QDBusConnection::connectToBus(*address, m_connectionName);
    m_connected = connection.isConnected();
    if (!m_connected) {
        qCInfo(lcNotifications) << "Session bus not reachable, desktop notifications are not shown:"
                                << connection.lastError().message();
    }
    return m_connected;
#else
    return false;
#endif
}

void FreedesktopNotificationPresenter::present(const NotificationRequest &request) {
#ifdef WHEELWISE_HAVE_QT_DBUS
    if (!connectIfNeeded()) {
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Notify has no subtitle argument, so the subtitle joins the title: "Wheel" and "Tonight"
    // become "Wheel – Tonight".
    QString summary = QString::fromStdString(request.content.title);
    if (request.content.subtitle) {
        summary += QStringLiteral(" – ") + QString::fromStdString(*request.content.subtitle);
    }
    // Arguments are matched by position and D-Bus type, so both the order and the explicit 32-bit
    // casts matter.
    message << QCoreApplication::applicationName() // app_name
            << quint32(0)                          // replaces_id: a new notification
            << QString()                           // app_icon
            << summary << QString::fromStdString(request.content.body)
            << QStringList() // actions: none is handled
            << QVariantMap() // hints
            << qint32(-1);   // expire_timeout: the server's default
    QDBusConnection connection(m_connectionName);
    const QDBusPendingCall call = connection.asyncCall(message);
    ++m_sentCount;
    // The answer is only looked at to say why nothing was shown; no one waits for it.
    auto *watcher = new QDBusPendingCallWatcher(call, m_context.get());
    // The handler copies the identifier because the request may be gone when the reply arrives.
    // The watcher is emitting the signal at that point, hence deleteLater() instead of delete.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [identifier = request.identifier](QDBusPendingCallWatcher *finished) {
                         const QDBusPendingReply<quint32> reply = *finished;
                         if (reply.isError()) {
                             qCInfo(lcNotifications) << "Desktop notification" << identifier.c_str()
                                                     << "not shown:" << reply.error().message();
                         }
                         finished->deleteLater();
                     });
#else
    Q_UNUSED(request);
#endif
}

} // namespace Platform::Notifications
