#include "Platform/Notifications/DesktopNotificationCenter.h"
#include "Platform/Notifications/FreedesktopNotificationPresenter.h"
#include "tests/Platform/Notifications/NotificationTestSupport.h"
#include "tests/Platform/Notifications/RecordingNotificationService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef WHEELWISE_HAVE_QT_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#endif

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace Platform::Notifications;

namespace {

NotificationRequest reminder() {
    NotificationRequest request;
    request.identifier = "reminder";
    request.content.title = "Time to spin";
    request.content.body = "Your wheels are waiting.";
    request.trigger = {60, false};
    return request;
}

// A wait that must stay far below anything a person would notice as a hang.
constexpr qint64 promptly = 1000; // ms

} // namespace

TEST(FreedesktopNotificationPresenter, WithoutAnyBusNothingIsShownAndNothingWaits) {
    ScopedEnvironment environment;
    environment.set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    environment.set("XDG_RUNTIME_DIR", "/nonexistent-runtime-folder");
    EXPECT_EQ(FreedesktopNotificationPresenter::sessionBusAddress(), std::nullopt)
        << "no bus is started on the app's behalf";

    FreedesktopNotificationPresenter presenter;
    QElapsedTimer clock;
    clock.start();
    presenter.present(reminder());
    presenter.present(reminder());
    EXPECT_LT(clock.elapsed(), promptly);
    EXPECT_EQ(presenter.sentCount(), 0);
}

TEST(FreedesktopNotificationPresenter, ABusThatIsNotThereShowsNothingAndDoesNotWait) {
    FreedesktopNotificationPresenter presenter(QStringLiteral("unix:path=/nonexistent/bus"));
    QElapsedTimer clock;
    clock.start();
    presenter.present(reminder());
    EXPECT_LT(clock.elapsed(), promptly);
    EXPECT_EQ(presenter.sentCount(), 0);
}

// What the app sees of a desktop whose notification service is missing: the schedule and the
// delivery go on as if nothing were shown.
TEST(FreedesktopNotificationPresenter, AMissingServiceNeverHoldsUpTheSchedule) {
    TemporaryHome home;
    NotificationTestSupport::VirtualTime time;
    auto presenter = std::make_shared<FreedesktopNotificationPresenter>(
        QStringLiteral("unix:path=/nonexistent/bus"));
    DesktopNotificationCenter center(DesktopNotificationCenter::defaultStateFile(), presenter);
    center.requestAuthorization({true, false, false, true}, {});
    std::optional<NotificationError> addError;
    bool answered = false;
    center.add(reminder(), [&](const std::optional<NotificationError> &error) {
        addError = error;
        answered = true;
    });
    center.waitUntilIdle();
    ASSERT_TRUE(answered);
    EXPECT_EQ(addError, std::nullopt);

    QElapsedTimer clock;
    clock.start();
    time.advance(60);
    NotificationTestSupport::settle(center, time);
    EXPECT_LT(clock.elapsed(), promptly);

    std::size_t pending = 99;
    center.getPendingNotificationRequests(
        [&](const std::vector<NotificationRequest> &requests) { pending = requests.size(); });
    center.waitUntilIdle();
    EXPECT_EQ(pending, 0U) << "delivered, though nothing could show it";
}

#ifdef WHEELWISE_HAVE_QT_DBUS

namespace {

// A bus daemon of the test's own, with nothing on it but what a test puts there.
class PrivateBus {
public:
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty() || !m_folder.isValid()) {
            return;
        }
        const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            return;
        }
        file.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                       "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
                       "busconfig.dtd\">\n<busconfig><type>session</type>"
                       "<listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                       "<policy context=\"default\"><allow send_destination=\"*\"/>"
                       "<allow receive_sender=\"*\"/>"
                       "<allow own=\"*\"/></policy></busconfig>\n")
                       .arg(m_folder.path())
                       .toUtf8());
        file.close();
        m_daemon.start(daemon, {QStringLiteral("--config-file=") + config,
                                QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000)) {
            return;
        }
        QDeadlineTimer deadline(5000);
        while (!m_daemon.canReadLine() && !deadline.hasExpired()) {
            m_daemon.waitForReadyRead(100);
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus(QStringLiteral("test-service"));
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(3000)) {
                m_daemon.kill();
                m_daemon.waitForFinished(3000);
            }
        }
    }
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    const QString &address() const { return m_address; }

    // Puts the recording service on the bus.
    bool offer(RecordingNotificationService &service) {
        QDBusConnection connection =
            QDBusConnection::connectToBus(m_address, QStringLiteral("test-service"));
        return connection.isConnected() &&
               connection.registerService(QStringLiteral("org.freedesktop.Notifications")) &&
               connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                         QDBusConnection::ExportAllSlots);
    }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
};

// Runs the event loop until `done` or a few seconds have passed.
template<class Condition>
bool processEventsUntil(Condition done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return done();
}

} // namespace

TEST(FreedesktopNotificationPresenter, ABusWithoutTheServiceShowsNothingAndDoesNotWait) {
    const PrivateBus bus;
    if (bus.address().isEmpty()) {
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    }
    {
        FreedesktopNotificationPresenter presenter(bus.address());
        QElapsedTimer clock;
        clock.start();
        presenter.present(reminder());
        EXPECT_LT(clock.elapsed(), promptly) << "the call is sent, its answer not awaited";
        EXPECT_EQ(presenter.sentCount(), 1);
        // The bus answers that nobody has the name; that answer must cost nothing either.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
}

TEST(FreedesktopNotificationPresenter, TheDesktopsServiceIsToldTheTitleAndBody) {
    PrivateBus bus;
    if (bus.address().isEmpty()) {
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    }
    RecordingNotificationService service;
    ASSERT_TRUE(bus.offer(service));
    QCoreApplication::setApplicationName(QStringLiteral("Wheelwise"));

    FreedesktopNotificationPresenter presenter(bus.address());
    presenter.present(reminder());

    ASSERT_TRUE(processEventsUntil([&] { return !service.shown.isEmpty(); }));
    EXPECT_EQ(service.shown.front().appName, QStringLiteral("Wheelwise"));
    EXPECT_EQ(service.shown.front().summary, QStringLiteral("Time to spin"));
    EXPECT_EQ(service.shown.front().body, QStringLiteral("Your wheels are waiting."));
}

#endif
