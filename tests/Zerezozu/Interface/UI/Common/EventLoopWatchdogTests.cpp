#include "tests/Support/EventLoopWatchdog.h"

#include <QCoreApplication>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

// The watchdog is what turns a hung main thread into a failed test: it must end the program
// while the loop is held up, and stay quiet while the loop answers or nothing is watched.
TEST(EventLoopWatchdogDeathTest, EndsTheProgramWhenTheWatchedLoopStopsAnswering) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            EventLoopWatchdog watchdog(std::chrono::milliseconds(300));
            watchdog.watch("holding the loop");
            std::this_thread::sleep_for(std::chrono::seconds(3));
            std::exit(0);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "holding the loop: the event loop did not answer");
}

TEST(EventLoopWatchdog, StaysQuietWhileTheLoopAnswersOrNothingIsWatched) {
    EventLoopWatchdog watchdog(std::chrono::milliseconds(300));
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // not watched yet
    watchdog.watch("serving events");
    EXPECT_TRUE(watchdog.answersNow());
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    watchdog.stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(watchdog.answersNow());
}
