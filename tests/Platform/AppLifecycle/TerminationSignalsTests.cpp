/*
 * Raises real termination signals in the test process and checks that they come out as Qt signals
 * from the event loop. Installing must succeed before anything is raised. The second test covers
 * ownership: one instance at a time, with the default handling restored afterwards.
 */
#include "Platform/AppLifecycle/TerminationSignals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

using Platform::TerminationSignals;

namespace {

// Runs the event loop until `received` has `count` entries or a second has passed.
void waitFor(const std::vector<int> &received, std::size_t count) {
    const QDeadlineTimer deadline(1000);
    // Giving up at the deadline leaves the caller's comparison to report what is missing, instead
    // of hanging the test.
    while (received.size() < count && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
}

} // namespace

TEST(TerminationSignalsTest, SigtermAndSigintReachTheMainLoopInsteadOfEndingTheProcess) {
    TerminationSignals termination;
    ASSERT_TRUE(termination.install());
    std::vector<int> received;
    QObject::connect(&termination, &TerminationSignals::terminationRequested,
                     [&](int signalNumber) { received.push_back(signalNumber); });

    // Delivered to this thread before raise() returns; the default disposition would end the
    // test program here.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(std::raise(SIGINT), 0);
    EXPECT_TRUE(received.empty()) << "the handler itself runs no Qt code";

    waitFor(received, 2);
    // Both signals were pending before the loop ran, so this also checks that neither is lost and
    // their order is kept.
    EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT}));
}

TEST(TerminationSignalsTest, OneInstanceHoldsTheSignalsAndGivesThemBackWhenItGoes) {
    {
        TerminationSignals first;
        ASSERT_TRUE(first.install());
        TerminationSignals second;
        EXPECT_FALSE(second.install());
        EXPECT_FALSE(second.isInstalled());
    }
    struct sigaction current = {};
    // With a null new action, sigaction() only reads the current one.
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_DFL);

    // A further install succeeds, so the claim on the signals was released along with the
    // handlers.
    TerminationSignals again;
    EXPECT_TRUE(again.install());
}
