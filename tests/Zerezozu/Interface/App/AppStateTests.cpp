/*
 * Checks the app's phases as a state machine, first on an AppState alone and then inside a whole
 * shell. transition() either moves to the phase that nextPhase() gives, with one signal and one
 * log line, or refuses, logs an error and stays. Callbacks given to waitUntilMain() and start()
 * wait for the main phase, which the last tests reach through the storefront's answer and, on a
 * first start, the end of the onboarding.
 */
#include "Zerezozu/Interface/App/AppLaunchController.h"
#include "Zerezozu/Interface/App/AppState.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using ShellTestSupport::RecordedLog;
using ShellTestSupport::Shell;
using ShellTestSupport::VirtualTime;

namespace {

// The order is that of the rows of the transition table below, which is read by index; the events
// that follow match its columns in the same way.
constexpr AppPhase phases[] = {AppPhase::splash, AppPhase::onboarding, AppPhase::ad,
                               AppPhase::main};
constexpr AppEvent events[] = {AppEvent::requireOnboarding, AppEvent::onboardingCompleted,
                               AppEvent::adWillShow, AppEvent::adCompleted,
                               AppEvent::requestOnboarding};

// Brings a new app state to `phase` by allowed events.
void driveTo(AppState &state, AppPhase phase) {
    switch (phase) {
    case AppPhase::splash:
        return;
    case AppPhase::onboarding:
        state.transition(AppEvent::requireOnboarding);
        return;
    case AppPhase::ad:
        state.transition(AppEvent::adWillShow);
        return;
    case AppPhase::main:
        // Allowed from splash as well, so main is reached without passing through the ad phase.
        state.transition(AppEvent::adCompleted);
        return;
    }
}

} // namespace

// Of the 20 pairs of phase and event, 6 are allowed. Row 0 with column 2 is splash with adWillShow
// and leads to ad; row 1 with the same column is refused and leaves the phase at onboarding.
TEST(AppStateTest, EveryCellOfTheTransitionTable) {
    using P = AppPhase;
    const std::optional<P> none;
    // Rows: phases; columns: requireOnboarding, onboardingCompleted, adWillShow, adCompleted,
    // requestOnboarding.
    const std::optional<P> table[4][5] = {
        {P::onboarding, none, P::ad, P::main, none},
        {none, P::main, none, none, none},
        {none, none, none, P::main, none},
        {none, none, none, none, P::onboarding},
    };
    VirtualTime time;
    AppLaunchController controller(3'000'000'000, nullptr);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            const AppPhase from = phases[row];
            const AppEvent event = events[column];
            SCOPED_TRACE(std::string(caseName(from)) + " + " + std::string(caseName(event)));
            // A new state for each cell, so that no earlier transition decides where this one
            // starts.
            AppState state(controller);
            driveTo(state, from);
            ASSERT_EQ(state.appPhase(), from);
            // The lookup is checked apart from the state, which shows whether a failure lies in
            // the table or in how transition() applies it.
            EXPECT_EQ(nextPhase(from, event), table[row][column]);

            // The log and the spy start after driveTo(), whose own transition would otherwise be
            // counted: for a main row it has already gone from splash to main.
            RecordedLog log;
            QSignalSpy phaseChanges(&state, &AppState::appPhaseChanged);
            state.transition(event);
            if (const std::optional<P> to = table[row][column]) {
                EXPECT_EQ(state.appPhase(), *to);
                EXPECT_EQ(phaseChanges.count(), 1);
                EXPECT_EQ(log.linesContaining("App phase: "),
                          (std::vector<std::string>{
                              "[info] [AppState] App phase: " + std::string(caseName(from)) +
                              " -> " + std::string(caseName(*to))}));
            } else {
                // A refused event must leave no trace but the error line: same phase, no signal.
                EXPECT_EQ(state.appPhase(), from);
                EXPECT_EQ(phaseChanges.count(), 0);
                EXPECT_EQ(
                    log.linesContaining("Invalid transition"),
                    (std::vector<std::string>{
                        "[error] 💣 [AppState] Invalid transition: " + std::string(caseName(from)) +
                        " + " + std::string(caseName(event)) + " error: unknown error"}));
            }
        }
    }
}

// Properties are read by name, as QML does, so renaming one breaks this test even where the C++
// callers still compile.
TEST(AppStateTest, QmlSeesThePhaseAndThePendingToolAsPlainValues) {
    VirtualTime time;
    AppLaunchController controller(3'000'000'000, nullptr);
    AppState state(controller);
    EXPECT_EQ(state.property("phase").toString(), "splash");
    EXPECT_FALSE(state.property("showsMainScreens").toBool());
    state.transition(AppEvent::adWillShow);
    EXPECT_EQ(state.property("phase").toString(), "ad");
    EXPECT_TRUE(state.property("showsMainScreens").toBool())
        << "the ad phase shows the main screens";

    // QML gets -1 for no tool, and otherwise the tool's raw value, which is 3 for the coin.
    EXPECT_EQ(state.property("pendingTool").toInt(), -1);
    state.openTool(ToolType::coin);
    EXPECT_EQ(state.property("pendingTool").toInt(), 3);
    state.openTool(ToolType::wheel);
    EXPECT_EQ(state.pendingTool(), std::nullopt) << "the wheel drops a pending tool";
    // A tool is made pending again first, so that the write of -1 has something to clear.
    state.openTool(ToolType::finger);
    // In Qt, setProperty() returns true only for a property that the class declares, so this also
    // proves that pendingTool can be written from QML.
    ASSERT_TRUE(state.setProperty("pendingTool", -1)) << "the main screens clear it";
    EXPECT_EQ(state.pendingTool(), std::nullopt);

    // Only the difference counts: a changed value is what makes the window's content be rebuilt.
    const QString before = state.property("rootViewID").toString();
    state.renewRootViewID();
    EXPECT_NE(state.property("rootViewID").toString(), before);
}

TEST(AppStateTest, WaitersResumeAtTheFirstMainPhaseAndNotBefore) {
    VirtualTime time;
    AppLaunchController controller(3'000'000'000, nullptr);
    AppState state(controller);
    int resumed = 0;
    // Two waiters, to show that reaching main resumes all of them and not just the first.
    state.waitUntilMain([&] { ++resumed; });
    state.waitUntilMain([&] { ++resumed; });
    state.transition(AppEvent::requireOnboarding);
    // Leaving splash is not enough, as the onboarding is not the main phase.
    EXPECT_EQ(resumed, 0);
    state.transition(AppEvent::onboardingCompleted);
    EXPECT_EQ(resumed, 2);
    state.waitUntilMain([&] { ++resumed; });
    EXPECT_EQ(resumed, 3) << "in main it returns at once";
}

TEST(AppStateTest, AFirstStartGoesThroughOnboardingAndStartReturnsOnlyInMain) {
    Shell shell;
    shell.make();
    shell.container->setup();
    bool started = false;
    // The callback stays open through the whole onboarding and runs within completeOnboarding(),
    // which is why started is checked below without settling.
    shell.container->appState()->start([&] { started = true; });
    shell.settle();
    shell.storefront->answer(std::string("USA"));
    shell.settle();
    EXPECT_EQ(shell.phase(), AppPhase::onboarding);
    EXPECT_FALSE(started);

    shell.container->appState()->completeOnboarding();
    EXPECT_EQ(shell.phase(), AppPhase::main);
    EXPECT_TRUE(started);

    // Outside splash, start() returns at once and asks the storefront nothing.
    bool again = false;
    // Counted before the second call, because the first start has already made its request.
    const std::size_t requests = shell.storefront->requestCount();
    shell.container->appState()->start([&] { again = true; });
    shell.settle();
    EXPECT_TRUE(again);
    EXPECT_EQ(shell.storefront->requestCount(), requests);
}

TEST(AppStateTest, ALaterStartGoesStraightFromSplashToMain) {
    Shell shell;
    shell.make();
    shell.setOnboardingCompleted(true);
    shell.container->setup();
    // Collects every phase entered, so a short stop at onboarding or ad on the way to main would
    // show up as an extra entry.
    std::vector<std::string> seen;
    QObject::connect(shell.container->appState(), &AppState::appPhaseChanged, [&] {
        seen.push_back(shell.container->appState()->phaseName().toStdString());
    });
    shell.container->appState()->start();
    shell.settle();
    shell.storefront->answer(std::string("USA"));
    shell.settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"main"}));
}
