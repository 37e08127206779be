/*
 * Checks where the colour scheme comes from: an environment variable, the desktop's settings
 * portal over D-Bus, or light when neither gives an answer. Simple cases call the parsing
 * functions or a fixed source directly. The portal cases start a bus daemon of their own, put a
 * fake portal on one connection and the source on another, and turn the event loop until the
 * source has settled. Those cases skip when no daemon can be started.
 */
#include "Platform/Appearance/ColorSchemeSource.h"
#include "Platform/Appearance/FixedColorSchemeSource.h"
#include "Platform/Appearance/PortalColorSchemeSource.h"
#include "tests/Support/ScopedEnvironment.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using Platform::Appearance::ColorScheme;
using Platform::Appearance::colorSchemeFromPortalValue;
using Platform::Appearance::colorSchemeOverride;
using Platform::Appearance::FixedColorSchemeSource;
using Platform::Appearance::makeSystemColorSchemeSource;
using Platform::Appearance::PortalColorSchemeSource;

TEST(ColorSchemeSourceTests, EnvironmentOverridesTheDesktop) {
    struct Case {
        std::optional<std::string> value;
        std::optional<ColorScheme> expected;
    };
    // The match is exact: "Dark" with a capital, an empty value and an unknown word all count as
    // no override.
    const Case cases[] = {
        {std::nullopt, std::nullopt}, {"light", ColorScheme::light},
        {"dark", ColorScheme::dark},  {"Dark", std::nullopt},
        {"", std::nullopt},           {"night", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.value_or("unset"));
        const ScopedEnvironment environment("WHEELWISE_COLOR_SCHEME", c.value);
        EXPECT_EQ(colorSchemeOverride(), c.expected);
    }

    const ScopedEnvironment environment("WHEELWISE_COLOR_SCHEME", "dark");
    // The factory must honour the override as well, not just the function that reads it.
    const std::unique_ptr<Platform::Appearance::ColorSchemeSource> source =
        makeSystemColorSchemeSource();
    EXPECT_EQ(source->colorScheme(), ColorScheme::dark);
}

TEST(ColorSchemeSourceTests, WithoutSessionBusTheSchemeIsLight) {
    // The override is cleared first, or it would decide the result before a bus was looked for.
    const ScopedEnvironment scheme("WHEELWISE_COLOR_SCHEME", std::nullopt);
    const ScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    // With no address given, a D-Bus client may still look for a socket in the runtime directory,
    // so that is pointed at a folder meant not to exist.
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", "/nonexistent-wheelwise-runtime");
    EXPECT_EQ(makeSystemColorSchemeSource()->colorScheme(), ColorScheme::light);
}

TEST(ColorSchemeSourceTests, ReadsThePortalsValues) {
    struct Case {
        QVariant value;
        std::optional<ColorScheme> expected;
    };
    // Only 1 means dark; 0 and 2 mean light, and 3 is unknown. The type counts too: the string "1"
    // gives no scheme although it could be converted to a number.
    const Case cases[] = {
        {QVariant::fromValue(0u), ColorScheme::light},
        {QVariant::fromValue(1u), ColorScheme::dark},
        {QVariant::fromValue(2u), ColorScheme::light},
        {QVariant::fromValue(3u), std::nullopt},
        // The older Read call nests the value in a variant of its own.
        {QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))),
         ColorScheme::dark},
        {QVariant(QStringLiteral("1")), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const Case &c : cases) {
        // An invalid QVariant has no type name, and the null pointer is replaced before it reaches
        // the trace.
        SCOPED_TRACE(c.value.typeName() ? c.value.typeName() : "invalid");
        EXPECT_EQ(colorSchemeFromPortalValue(c.value), c.expected);
    }
}

TEST(ColorSchemeSourceTests, FixedSourceTellsOnlyRealChanges) {
    FixedColorSchemeSource source(ColorScheme::light);
    QSignalSpy changes(&source, &Platform::Appearance::ColorSchemeSource::colorSchemeChanged);
    // Setting the value it already has must stay silent; the change to dark below is then the
    // first signal counted.
    source.setColorScheme(ColorScheme::light);
    EXPECT_EQ(changes.count(), 0);
    source.setColorScheme(ColorScheme::dark);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(source.colorScheme(), ColorScheme::dark);
}

TEST(ColorSchemeSourceTests, PortalSourceWithoutBusStaysLight) {
    // A connection that was never made.
    PortalColorSchemeSource source(QDBusConnection(QStringLiteral("wheelwise-no-bus")));
    // It is settled at once, since no reply can come; code waiting for that would otherwise wait
    // in vain.
    EXPECT_TRUE(source.hasSettled());
    EXPECT_EQ(source.colorScheme(), ColorScheme::light);
}

namespace {

// The settings portal of a desktop: answers Read for one setting and sends SettingChanged.
class FakeSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Starts as dark because the source starts as light: only a reply that was really read can
    // change it.
    uint colorScheme = 1;

public slots:
    // The slot is exported under its C++ name, so the capital letter belongs to the D-Bus method
    // name and must stay.
    QDBusVariant Read(const QString &settingNamespace, const QString &key) {
        if (settingNamespace == QLatin1String(PortalColorSchemeSource::settingNamespace) &&
            key == QLatin1String(PortalColorSchemeSource::settingKey)) {
            // Wrapped twice, as in the nested row of the table above, so the source has to unwrap
            // both layers.
            return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
        }
        return QDBusVariant(QVariant());
    }
};

// A private session bus for one test, so the test never talks to the desktop it runs on.
class PrivateBus {
public:
    // Each early return leaves the address empty, which is how isRunning() learns of a failure: no
    // executable, a daemon that did not start, or no address printed within five seconds.
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            return;
        }
        // Without forking, the daemon stays this process's direct child, so kill() reaches it. The
        // address is printed to descriptor 1, standard output, where readLine() picks it up.
        m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000)) {
            return;
        }
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    }
    ~PrivateBus() {
        // Qt keeps named connections for the whole process, so they are dropped by name, before
        // their daemon is stopped. A test that connects under a new name needs a line here; a name
        // left behind would give the next test a connection to a dead bus.
        QDBusConnection::disconnectFromBus(QStringLiteral("wheelwise-portal"));
        QDBusConnection::disconnectFromBus(QStringLiteral("wheelwise-app"));
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    // The name is Qt's label for the connection within this process, not a name on the bus.
    QDBusConnection connect(const QString &name) const {
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
};

} // namespace

TEST(ColorSchemeSourceTests, PortalSourceFollowsTheDesktopSetting) {
    // Declared first so that it is destroyed last, after the source and the portal that use its
    // connections.
    const PrivateBus bus;
    if (!bus.isRunning()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    QDBusConnection portalConnection = bus.connect(QStringLiteral("wheelwise-portal"));
    FakeSettingsPortal portal;
    // The object goes up before the service name, so whoever finds the name also finds the object
    // behind it.
    ASSERT_TRUE(portalConnection.registerObject(QLatin1String(PortalColorSchemeSource::path),
                                                &portal, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(portalConnection.registerService(QLatin1String(PortalColorSchemeSource::service)));

    // A connection separate from the portal's makes the call and the signals cross the bus as they
    // would between two programs.
    PortalColorSchemeSource source(bus.connect(QStringLiteral("wheelwise-app")));
    // The answer comes later, through the event loop: nothing waits for the bus.
    EXPECT_EQ(source.colorScheme(), ColorScheme::light);
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.hasSettled(); }, 5000));
    EXPECT_EQ(source.colorScheme(), ColorScheme::dark);

    // Made only after the source has settled, so the first turn from light to dark is not counted.
    QSignalSpy changes(&source, &Platform::Appearance::ColorSchemeSource::colorSchemeChanged);
    // Sends a change as the portal would, with the value wrapped once where the Read reply wraps
    // it twice. The assertion inside returns from the lambda only, not from the test.
    const auto sendChange = [&](const char *key, uint value) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QLatin1String(PortalColorSchemeSource::path),
            QLatin1String(PortalColorSchemeSource::interface), QStringLiteral("SettingChanged"));
        signal << QLatin1String(PortalColorSchemeSource::settingNamespace)
               << QString::fromLatin1(key) << QVariant::fromValue(QDBusVariant(value));
        ASSERT_TRUE(portalConnection.send(signal));
    };
    // Another setting of the same namespace changes nothing; then the scheme turns light.
    sendChange("accent-color", 2);
    // The value 2 reads as light, and the source is dark by now, so this is a real change and
    // worth one signal.
    sendChange(PortalColorSchemeSource::settingKey, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() > 0; }, 5000));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(source.colorScheme(), ColorScheme::light);
}

TEST(ColorSchemeSourceTests, PortalSourceWithoutPortalStaysLight) {
    const PrivateBus bus;
    if (!bus.isRunning()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    // The bus runs but nobody owns the portal's name, so the request can only fail. The source
    // must take that as an answer: it settles and keeps light.
    PortalColorSchemeSource source(bus.connect(QStringLiteral("wheelwise-app")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.hasSettled(); }, 5000));
    EXPECT_EQ(source.colorScheme(), ColorScheme::light);
}

#include "ColorSchemeSourceTests.moc"
#include "tests/Support/ScopedEnvironment.h"
