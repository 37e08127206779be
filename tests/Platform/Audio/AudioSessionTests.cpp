/*
 * Checks the audio session's settings and notifications, its recording fake, and the rule that
 * names the reason for a route change. Notifications carry a map of user information, from which
 * values are read back by key and only when they have an unsigned type. The route rule is a plain
 * function of the routes before and after, so it is tested from a table without a session or a
 * device.
 */
#include "Platform/Audio/AudioError.h"
#include "Platform/Audio/AudioRoute.h"
#include "Platform/Audio/AudioSession.h"
#include "Platform/Audio/FakeAudioSession.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using Platform::AudioSession;

TEST(AudioSessionTest, ReadsOnlyUnsignedIntegersFromTheUserInformation) {
    struct Case {
        const char *name;
        QVariant value;
        std::optional<quint64> expected;
    };
    // The stored type decides, not the value: a signed 3 is refused although it would fit, while
    // an unsigned 0 is a real value and differs from nullopt.
    const Case cases[] = {
        {"uint", QVariant::fromValue(3u), 3},
        {"zero", QVariant::fromValue(0u), 0},
        {"unsigned long long", QVariant::fromValue(Q_UINT64_C(8)), 8},
        {"unsigned short", QVariant::fromValue(static_cast<ushort>(1)), 1},
        {"signed int", QVariant::fromValue(3), std::nullopt},
        {"double", QVariant::fromValue(1.0), std::nullopt},
        {"text", QVariant::fromValue(QStringLiteral("1")), std::nullopt},
        {"bool", QVariant::fromValue(true), std::nullopt},
        {"null", QVariant(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap userInfo{{AudioSession::routeChangeReasonKey, c.value}};
        EXPECT_EQ(AudioSession::unsignedValue(userInfo, AudioSession::routeChangeReasonKey),
                  c.expected);
        // The map holds only the route key, so asking for another key must give nullopt too.
        EXPECT_EQ(AudioSession::unsignedValue(userInfo, AudioSession::interruptionTypeKey),
                  std::nullopt);
    }
}

TEST(AudioSessionTest, PostsNotificationsWithTheirUserInformation) {
    AudioSession session;
    QSignalSpy routes(&session, &AudioSession::routeChanged);
    QSignalSpy interruptions(&session, &AudioSession::interruption);
    const QVariantMap began{{AudioSession::interruptionTypeKey, 1u}};
    session.postInterruption(began);
    // An empty map is still posted; it is up to the receiver to cope with missing keys.
    session.postRouteChange({});
    ASSERT_EQ(interruptions.count(), 1);
    // The first index picks the emission, the second its argument.
    EXPECT_EQ(interruptions.at(0).at(0).toMap(), began);
    ASSERT_EQ(routes.count(), 1);
    EXPECT_TRUE(routes.at(0).at(0).toMap().isEmpty());
}

TEST(AudioSessionTest, KeepsItsSettings) {
    AudioSession session;
    // The defaults are checked first, so that the later checks prove the setters changed
    // something.
    EXPECT_EQ(session.category(), AudioSession::Category::soloAmbient);
    EXPECT_FALSE(session.isActive());
    session.setCategory(AudioSession::Category::ambient, AudioSession::Mode::defaultMode,
                        AudioSession::mixWithOthers);
    session.setActive(true);
    EXPECT_EQ(session.category(), AudioSession::Category::ambient);
    EXPECT_EQ(session.categoryOptions(), AudioSession::mixWithOthers);
    EXPECT_TRUE(session.isActive());
}

TEST(FakeAudioSessionTest, RecordsEveryCallAndRefusesOnRequest) {
    Platform::FakeAudioSession session;
    session.setCategoryFailure("no");
    EXPECT_THROW(
        session.setCategory(AudioSession::Category::ambient, AudioSession::Mode::defaultMode, 0),
        Platform::AudioError);
    // The refused call must leave the old category in place, as the refused activation below
    // leaves the session inactive.
    EXPECT_EQ(session.category(), AudioSession::Category::soloAmbient);
    // Failures stay set until they are cleared with nullopt; each setter has its own.
    session.setCategoryFailure(std::nullopt);
    session.setActivationFailure("busy");
    EXPECT_THROW(session.setActive(true), Platform::AudioError);
    EXPECT_FALSE(session.isActive());
    // Both calls threw and are listed all the same, in call order, so a test can see attempts as
    // well as successes.
    EXPECT_EQ(session.calls(), (std::vector<std::string>{"category", "activate"}));
}

TEST(AudioRouteTest, NamesWhatChangedBetweenTwoRoutes) {
    using Platform::RouteChangeReason;
    // A route is the list of present devices followed by the one in use.
    const Platform::AudioRoute speakers{{"speakers"}, "speakers"};
    struct Case {
        const char *name;
        Platform::AudioRoute after;
        std::optional<RouteChangeReason> expected;
    };
    // Devices that come or go are considered before a change of the one in use: in "another
    // default" both hdmi and the choice of it are new, and the new device names the reason.
    const Case cases[] = {
        {"unchanged", speakers, std::nullopt},
        {"headphones plugged in",
         {{"speakers", "headphones"}, "speakers"},
         RouteChangeReason::newDeviceAvailable},
        {"headphones plugged in and chosen",
         {{"speakers", "headphones"}, "headphones"},
         RouteChangeReason::newDeviceAvailable},
        {"speakers gone", {{}, {}}, RouteChangeReason::oldDeviceUnavailable},
        // A device gone outweighs one come: sounds may have lost their device.
        {"speakers swapped",
         {{"headphones"}, "headphones"},
         RouteChangeReason::oldDeviceUnavailable},
        {"another default", {{"speakers", "hdmi"}, "hdmi"}, RouteChangeReason::newDeviceAvailable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Platform::routeChangeReason(speakers, c.after), c.expected);
    }
    // Both devices are present before and after, so only the choice between them differs. This
    // needs its own starting route, since the table starts from a single device.
    const Platform::AudioRoute two{{"speakers", "hdmi"}, "speakers"};
    EXPECT_EQ(Platform::routeChangeReason(two, {{"speakers", "hdmi"}, "hdmi"}),
              RouteChangeReason::routeConfigurationChange);
}
