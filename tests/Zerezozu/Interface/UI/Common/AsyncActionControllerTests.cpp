#include "LogCapture.h"
#include "Platform/UrlOpener/RecordingUrlOpener.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Interface/UI/Common/AsyncActionController.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>
#include <stdexcept>
#include <string>
#include <vector>

using ButtonState = AsyncActionController::ButtonState;

namespace {

// Holds an operation until the test lets it finish, with or without an error.
class Gate : public QObject {
    Q_OBJECT

public:
    // A coroutine waiting on the signal resumes from the event loop.
    void open() {
        emit opened();
        QCoreApplication::processEvents();
    }

signals:
    void opened();
};

enum class Outcome { succeeds, fails, needsUpdate };

// An operation that waits at `gate`, counts its runs and then ends as `outcome` says.
AsyncActionController::Operation operation(Gate &gate, int &runs, const Outcome &outcome) {
    return [&gate, &runs, &outcome]() -> QCoro::Task<void> {
        ++runs;
        co_await qCoro(&gate, &Gate::opened);
        if (outcome == Outcome::fails) {
            throw std::runtime_error("the disk is full");
        }
        if (outcome == Outcome::needsUpdate) {
            throw ZerezozuError(ZerezozuError::ErrorCode::appUpdateRequired, "too old");
        }
    };
}

struct Harness {
    Harness() {
        controller.setAlertPresenter(
            [this](const AsyncActionController::ErrorAlert &alert) { alerts.push_back(alert); });
    }

    void withSetup() { controller.setSetup(operation(setupGate, setupRuns, setupOutcome)); }
    void withAction() { controller.setAction(operation(actionGate, actionRuns, actionOutcome)); }

    AsyncActionController controller;
    Gate setupGate;
    Gate actionGate;
    int setupRuns = 0;
    int actionRuns = 0;
    Outcome setupOutcome = Outcome::succeeds;
    Outcome actionOutcome = Outcome::succeeds;
    std::vector<AsyncActionController::ErrorAlert> alerts;
};

} // namespace

TEST(AsyncActionController, FollowsItsStateTableThroughSetupAndAction) {
    struct Case {
        const char *name;
        bool hasSetup;
        Outcome setup;
        Outcome action;
        ButtonState afterSetup;
        ButtonState afterAction; // after a tap once set up; the tap is ignored unless ready
        int alerts;
    };
    const Case cases[] = {
        {"no set-up", false, Outcome::succeeds, Outcome::succeeds, ButtonState::ready,
         ButtonState::ready, 0},
        {"set-up succeeds", true, Outcome::succeeds, Outcome::succeeds, ButtonState::ready,
         ButtonState::ready, 0},
        {"set-up fails", true, Outcome::fails, Outcome::succeeds, ButtonState::setupFailed,
         ButtonState::setupFailed, 1},
        {"action fails", false, Outcome::succeeds, Outcome::fails, ButtonState::ready,
         ButtonState::ready, 1},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        Harness harness;
        harness.setupOutcome = entry.setup;
        harness.actionOutcome = entry.action;
        if (entry.hasSetup) {
            harness.withSetup();
        }
        harness.withAction();
        AsyncActionController &controller = harness.controller;

        EXPECT_EQ(controller.buttonState(), ButtonState::idle) << "disabled until it appears";
        controller.tap();
        EXPECT_EQ(harness.actionRuns, 0);

        controller.appear();
        if (entry.hasSetup) {
            EXPECT_EQ(controller.buttonState(), ButtonState::loading) << "the spinner shows";
            EXPECT_FALSE(controller.isReady());
            harness.setupGate.open();
        }
        EXPECT_EQ(controller.buttonState(), entry.afterSetup);
        controller.appear(); // comes on screen again: runs nothing
        EXPECT_EQ(harness.setupRuns, entry.hasSetup ? 1 : 0);

        controller.tap();
        if (entry.afterSetup == ButtonState::ready) {
            EXPECT_EQ(controller.buttonState(), ButtonState::loading);
            harness.actionGate.open();
        }
        EXPECT_EQ(controller.buttonState(), entry.afterAction);
        EXPECT_EQ(harness.actionRuns, entry.afterSetup == ButtonState::ready ? 1 : 0);
        EXPECT_EQ(static_cast<int>(harness.alerts.size()), entry.alerts);
        EXPECT_EQ(controller.hasErrorAlert(), entry.alerts > 0);
    }
}

TEST(AsyncActionController, ADoubleTapRunsTheActionOnce) {
    Harness harness;
    harness.withAction();
    harness.controller.appear();

    harness.controller.tap();
    harness.controller.tap();
    EXPECT_EQ(harness.actionRuns, 1);
    harness.actionGate.open();
    EXPECT_EQ(harness.controller.buttonState(), ButtonState::ready);

    harness.controller.tap(); // once done, the next tap runs again
    EXPECT_EQ(harness.actionRuns, 2);
    harness.actionGate.open();
}

TEST(AsyncActionController, FailuresAreLoggedAndEachGetsAnAlertOfItsOwn) {
    LogCapture log;
    Harness harness;
    harness.actionOutcome = Outcome::fails;
    harness.withAction();
    harness.controller.appear();

    for (int i = 0; i < 2; ++i) {
        harness.controller.tap();
        harness.actionGate.open();
    }
    ASSERT_EQ(harness.alerts.size(), 2U);
    EXPECT_NE(harness.alerts[0].id, harness.alerts[1].id) << "equal messages, two alerts";
    EXPECT_EQ(harness.alerts[0].message, QStringLiteral("the disk is full"));
    EXPECT_FALSE(harness.alerts[0].updateRequired);
    EXPECT_EQ(harness.alerts[0].dismissTitle, qtTrId("common_ok"));
    EXPECT_EQ(log.linesContaining("[AsyncActionButton] Async action failed error: ").size(), 2U);

    Harness setup;
    setup.setupOutcome = Outcome::fails;
    setup.withSetup();
    setup.controller.appear();
    setup.setupGate.open();
    EXPECT_EQ(log.linesContaining("[AsyncActionButton] Async setup failed error: ").size(), 1U);
}

TEST(AsyncActionController, AnUpdateRequiredErrorOffersTheStorePage) {
    Platform::RecordingUrlOpener opener;
    for (const bool inSetup : {true, false}) {
        SCOPED_TRACE(inSetup ? "from the set-up" : "from the action");
        Harness harness;
        harness.setupOutcome = Outcome::needsUpdate;
        harness.actionOutcome = Outcome::needsUpdate;
        if (inSetup) {
            harness.withSetup();
        }
        harness.withAction();
        harness.controller.appear();
        if (inSetup) {
            harness.setupGate.open();
        } else {
            harness.controller.tap();
            harness.actionGate.open();
        }
        ASSERT_EQ(harness.alerts.size(), 1U);
        EXPECT_TRUE(harness.alerts[0].updateRequired);
        EXPECT_EQ(harness.alerts[0].dismissTitle, qtTrId("common_update"));
        EXPECT_EQ(
            harness.alerts[0].message,
            ZerezozuError(ZerezozuError::ErrorCode::appUpdateRequired, "").errorDescription());

        const qsizetype before = opener.requested().size();
        harness.controller.triggerAlertButton();
        EXPECT_FALSE(harness.controller.hasErrorAlert());
        ASSERT_EQ(opener.requested().size(), before + 1);
        EXPECT_EQ(opener.requested().back(), AsyncActionController::appStoreProductPageUrl());
    }
    const QUrl page = AsyncActionController::appStoreProductPageUrl();
    EXPECT_EQ(page.scheme(), QStringLiteral("https"));
    EXPECT_TRUE(page.path().startsWith(QStringLiteral("/app/id"))) << page.toString().toStdString();

    // Any other backend error is an ordinary failure with "OK", which opens nothing.
    Harness other;
    other.controller.setAction([]() -> QCoro::Task<void> {
        throw ZerezozuError(ZerezozuError::ErrorCode::unauthorized, "");
        co_return;
    });
    other.controller.appear();
    other.controller.tap();
    ASSERT_EQ(other.alerts.size(), 1U);
    EXPECT_FALSE(other.alerts[0].updateRequired);
    const qsizetype before = opener.requested().size();
    other.controller.triggerAlertButton();
    EXPECT_EQ(opener.requested().size(), before);
}

TEST(AsyncActionController, AnActionOutlivesItsButton) {
    Gate gate;
    int runs = 0;
    bool finished = false;
    {
        AsyncActionController controller;
        controller.setAction([&]() -> QCoro::Task<void> {
            ++runs;
            co_await qCoro(&gate, &Gate::opened);
            finished = true;
        });
        controller.appear();
        controller.tap();
    }
    gate.open();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(finished) << "the task runs to its end without the view";
}

#include "AsyncActionControllerTests.moc"
