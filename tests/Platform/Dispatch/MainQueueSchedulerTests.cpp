/*
 * Checks, on the real clock and a live Qt event loop, that work given to the scheduler runs on the
 * main thread, in order of due time, and not at all once it is cancelled. The test bodies
 * themselves occupy the main thread, so they queue work first, often from a worker that is joined
 * at once, and then turn the loop through spinUntil or spinFor to let it run. Tasks report back
 * through captured locals, which therefore have to outlive the spin.
 */
#include "Platform/Dispatch/MainQueueScheduler.h"
#include "ZerezozuCore/Throttler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Platform::MainQueueScheduler;
using Clock = std::chrono::steady_clock;

namespace {

// Runs the main loop until `done` holds or `timeout` passes; returns whether `done` held.
bool spinUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout = 5s) {
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1ms);
    // The condition is polled on every tick, so it must be cheap and safe to call many times.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    // With the loop as context object, a spin that ends early takes its pending timeout with it,
    // and no later spin can be cut short by it.
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    if (!done()) {
        poll.start();
        loop.exec();
    }
    return done();
}

// Runs the main loop for `duration`.
void spinFor(std::chrono::milliseconds duration) {
    const auto until = Clock::now() + duration;
    // The extra second keeps the timeout behind the deadline: for 20ms the condition ends the spin
    // at about 20ms, long before the limit of 1020ms.
    spinUntil([&] { return Clock::now() >= until; }, duration + 1s);
}

bool onMainThread() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

TEST(MainQueueSchedulerTest, WorkScheduledFromAWorkerRunsOnTheMainThreadAfterItsDelay) {
    MainQueueScheduler scheduler;
    std::atomic<bool> ran = false;
    std::atomic<bool> ranOnMain = false;
    Clock::time_point scheduledAt;
    Clock::time_point ranAt;

    std::thread worker([&] {
        scheduledAt = Clock::now();
        scheduler.schedule(40ms, [&] {
            ranAt = Clock::now();
            ranOnMain = onMainThread();
            // Set last, because the main test reads the plain ranAt only after it has seen this
            // atomic flag.
            ran = true;
        });
    });
    worker.join();

    ASSERT_TRUE(spinUntil([&] { return ran.load(); }));
    EXPECT_TRUE(ranOnMain);
    // scheduledAt is taken before schedule() is called, so the measured gap can't come out shorter
    // than the real delay.
    EXPECT_GE(ranAt - scheduledAt, 40ms);
}

TEST(MainQueueSchedulerTest, RunsTasksInOrderOfDueTimeAndNeverInsideSchedule) {
    MainQueueScheduler scheduler;
    std::vector<int> order;
    // Queued as 60, 0, 20, so running in order of insertion would fail the comparison below.
    scheduler.schedule(60ms, [&] { order.push_back(60); });
    scheduler.schedule(0ms, [&] { order.push_back(0); });
    scheduler.schedule(20ms, [&] { order.push_back(20); });
    EXPECT_TRUE(order.empty());

    ASSERT_TRUE(spinUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<int>{0, 20, 60}));
}

TEST(MainQueueSchedulerTest, CancelledTasksNeverRunWhicheverThreadCancels) {
    MainQueueScheduler scheduler;
    std::atomic<int> cancelledRuns = 0;
    std::atomic<bool> sentinel = false;

    // Armed on the main thread, cancelled from a worker.
    const auto armed = scheduler.schedule(30ms, [&] { ++cancelledRuns; });
    std::thread([&] { scheduler.cancel(armed); }).join();
    // Scheduled and cancelled on a worker before the main loop could arm it.
    std::thread([&] {
        const auto unarmed = scheduler.schedule(0ms, [&] { ++cancelledRuns; });
        scheduler.cancel(unarmed);
    }).join();
    // Cancelled on the main thread.
    scheduler.cancel(scheduler.schedule(10ms, [&] { ++cancelledRuns; }));
    // Due after the cancelled delays of 30, 0 and 10ms, so a task that survived its cancellation
    // should have been counted by the time this one runs.
    scheduler.schedule(100ms, [&] { sentinel = true; });

    ASSERT_TRUE(spinUntil([&] { return sentinel.load(); }));
    spinFor(20ms);
    EXPECT_EQ(cancelledRuns, 0);
}

TEST(MainQueueSchedulerTest, DestroyingTheSchedulerCancelsEverythingPending) {
    std::atomic<int> runs = 0;
    {
        MainQueueScheduler scheduler;
        scheduler.schedule(10ms, [&] { ++runs; });
        // Joined inside the block, so the worker's task is already handed over when the scheduler
        // is destroyed.
        std::thread([&] { scheduler.schedule(0ms, [&] { ++runs; }); }).join();
    }
    spinFor(60ms);
    EXPECT_EQ(runs, 0);
}

TEST(MainQueueSchedulerTest, ThrottlerKeepsItsRhythmInRealTime) {
    MainQueueScheduler scheduler;
    ZerezozuCore::Throttler throttler(0.2s, scheduler);
    std::mutex mutex;
    std::vector<std::pair<int, Clock::duration>> runs;
    std::atomic<bool> allOnMain = true;
    const auto start = Clock::now();

    std::thread sender([&] {
        // All ten calls are expected to fall within one 0.2s interval: action 1 runs at once, 2 to
        // 9 are each replaced by their successor, and 10 runs when the interval ends.
        for (int action = 1; action <= 10; ++action) {
            throttler.perform([&, action] {
                allOnMain = allOnMain && onMainThread();
                const std::lock_guard lock(mutex);
                runs.emplace_back(action, Clock::now() - start);
            });
        }
    });
    sender.join();

    ASSERT_TRUE(spinUntil([&] {
        // Held only while the size is read; the throttled action locks the same mutex on this same
        // thread.
        const std::lock_guard lock(mutex);
        return runs.size() == 2;
    }));
    spinFor(300ms); // nothing else may come

    const std::lock_guard lock(mutex);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 1);
    EXPECT_LT(runs[0].second, 150ms) << "the first runs at once";
    EXPECT_EQ(runs[1].first, 10);
    EXPECT_GE(runs[1].second, 200ms) << "the latest waits for the interval's end";
    EXPECT_LT(runs[1].second, 2s);
    EXPECT_TRUE(allOnMain);
}

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Has to exist before the tests run, since their event loops and onMainThread() depend on the
    // instance.
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
