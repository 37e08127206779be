/*
 * Feeds sequences of Qt application states to the lifecycle object and compares the signals it
 * sends with the expected list. Most checks use a private object with a chosen initial state; the
 * last drives the shared one through the application's own signal.
 */
#include "Platform/AppLifecycle/AppLifecycle.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Platform::AppLifecycle;

namespace {

// Connects first, then replays the states, so the result lists the signals in the order sent. The
// connections capture the local list and are never cut, so the object must send nothing more after
// this returns.
std::vector<std::string> eventsOf(AppLifecycle &lifecycle,
                                  const std::vector<Qt::ApplicationState> &states) {
    std::vector<std::string> events;
    QObject::connect(&lifecycle, &AppLifecycle::didEnterBackground,
                     [&] { events.emplace_back("background"); });
    QObject::connect(&lifecycle, &AppLifecycle::willEnterForeground,
                     [&] { events.emplace_back("foreground"); });
    for (const Qt::ApplicationState state : states) {
        lifecycle.handleApplicationState(state);
    }
    return events;
}

} // namespace

TEST(AppLifecycleTest, TellsOfEachPassageBetweenForegroundAndBackground) {
    struct Case {
        const char *name;
        Qt::ApplicationState initial;
        std::vector<Qt::ApplicationState> states;
        std::vector<std::string> expected;
    };
    // Inactive counts as foreground, hidden and suspended as background. In "hidden and back",
    // active to inactive is silent, hidden gives "background", the return to inactive already
    // gives "foreground", and active adds nothing.
    const Case cases[] = {
        {"losing the focus is not the background",
         Qt::ApplicationActive,
         {Qt::ApplicationInactive, Qt::ApplicationActive},
         {}},
        {"hidden and back",
         Qt::ApplicationActive,
         {Qt::ApplicationInactive, Qt::ApplicationHidden, Qt::ApplicationInactive,
          Qt::ApplicationActive},
         {"background", "foreground"}},
        {"suspended, then straight to active",
         Qt::ApplicationActive,
         {Qt::ApplicationSuspended, Qt::ApplicationActive},
         {"background", "foreground"}},
        {"from hidden to suspended stays in the background",
         Qt::ApplicationActive,
         {Qt::ApplicationHidden, Qt::ApplicationSuspended, Qt::ApplicationActive},
         {"background", "foreground"}},
        {"started in the background",
         Qt::ApplicationSuspended,
         {Qt::ApplicationInactive, Qt::ApplicationHidden},
         {"foreground", "background"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row, because it remembers the last state and still holds the
        // connections made by the helper.
        AppLifecycle lifecycle(c.initial);
        EXPECT_EQ(eventsOf(lifecycle, c.states), c.expected);
    }
}

TEST(AppLifecycleTest, TheSharedOneFollowsTheApplication) {
    AppLifecycle &lifecycle = AppLifecycle::shared();
    EXPECT_EQ(&lifecycle, &AppLifecycle::shared());
    EXPECT_FALSE(lifecycle.isInBackground());
    std::vector<std::string> events;
    const QMetaObject::Connection connection = QObject::connect(
        &lifecycle, &AppLifecycle::didEnterBackground, [&] { events.emplace_back("background"); });
    // Only the signal is sent; the application's real state does not change. The handler has run
    // by the next line, as the checks there need.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
    EXPECT_EQ(events, (std::vector<std::string>{"background"}));
    EXPECT_TRUE(lifecycle.isInBackground());
    // The shared object outlives this test, and the callback refers to a local list, so the
    // connection must be cut here.
    QObject::disconnect(connection);
}
