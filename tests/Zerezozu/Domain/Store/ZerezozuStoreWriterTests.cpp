/*
 * Checks a background writer that takes jobs through submit, runs them one at a time on a single
 * thread and keeps just the newest job that has not started. The jobs leave their traces in locals
 * captured by reference, which the tests read after waitForPendingWrites, after the writer is
 * destroyed, or by polling under a lock. Where a test needs a job to be running before the next
 * submit, the job signals a promise and then blocks on a gate.
 */
#include "Zerezozu/Domain/Store/ZerezozuStoreWriter.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A job that does not finish until the test lets it.
class Gate {
public:
    void wait() { m_opened.wait(); }
    // May come before wait(), which then returns at once, but only once per gate: a second
    // set_value throws.
    void open() { m_promise.set_value(); }

private:
    std::promise<void> m_promise;
    // Built from m_promise, so it has to be declared after it.
    std::shared_future<void> m_opened = m_promise.get_future().share();
};

} // namespace

TEST(ZerezozuStoreWriterTest, ANewerWriteReplacesTheOneStillWaitingAndTheNewestRunsLast) {
    ZerezozuStoreWriter writer;
    std::mutex mutex;
    std::vector<int> ran;
    const auto record = [&](int value) {
        const std::lock_guard lock(mutex);
        ran.push_back(value);
    };

    Gate gate;
    std::promise<void> started;
    writer.submit([&] {
        started.set_value();
        gate.wait();
        record(1);
    });
    // Without this, the first job could still be waiting when 2 arrives and be replaced too,
    // leaving only 4 in the list and a count of 3.
    started.get_future().wait(); // the first write is under way
    writer.submit([&] { record(2); });
    writer.submit([&] { record(3); });
    writer.submit([&] { record(4); });
    gate.open();
    writer.waitForPendingWrites();

    EXPECT_EQ(ran, (std::vector<int>{1, 4}));
    // 3 replaced 2 and 4 replaced 3; the first had already started, so it does not count.
    EXPECT_EQ(writer.supersededCount(), 2U);
}

TEST(ZerezozuStoreWriterTest, WritesRunOneAtATimeOnOneThread) {
    ZerezozuStoreWriter writer;
    std::atomic<int> running = 0;
    std::atomic<bool> overlapped = false;
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 200; ++i) {
        writer.submit([&] {
            // fetch_add returns the value before the add, so anything but 0 means another job is
            // between its add and its sub.
            if (running.fetch_add(1) != 0) {
                overlapped = true;
            }
            {
                const std::lock_guard lock(mutex);
                threads.push_back(std::this_thread::get_id());
            }
            running.fetch_sub(1);
        });
    }
    writer.waitForPendingWrites();
    EXPECT_FALSE(overlapped);
    // How many of the 200 jobs run depends on timing, since waiting ones get replaced, so only an
    // empty list is ruled out.
    ASSERT_FALSE(threads.empty());
    for (const std::thread::id &thread : threads) {
        EXPECT_EQ(thread, threads.front());
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

TEST(ZerezozuStoreWriterTest, WaitingBlocksUntilTheRunningWriteIsDone) {
    ZerezozuStoreWriter writer;
    Gate gate;
    std::atomic<bool> done = false;
    writer.submit([&] {
        gate.wait();
        done = true;
    });
    // Opened from another thread because this one goes on to block in waitForPendingWrites.
    std::thread opener([&] { gate.open(); });
    writer.waitForPendingWrites();
    EXPECT_TRUE(done);
    opener.join();
}

TEST(ZerezozuStoreWriterTest, DestroyingTheWriterFinishesTheWaitingWrite) {
    std::atomic<int> finished = 0;
    {
        ZerezozuStoreWriter writer;
        Gate gate;
        std::promise<void> started;
        writer.submit([&] {
            started.set_value();
            gate.wait();
            ++finished;
        });
        // The second job must not replace the first, or finished would end at 1.
        started.get_future().wait();
        writer.submit([&] { ++finished; }); // waiting when the writer goes
        gate.open();
    }
    EXPECT_EQ(finished, 2);
}

TEST(ZerezozuStoreWriterTest, AJobThatThrowsDoesNotStopLaterWrites) {
    ZerezozuStoreWriter writer;
    writer.submit([] { throw std::runtime_error("disk on fire"); });
    // Waiting here makes sure the throwing job has run and is not simply replaced by the next one.
    writer.waitForPendingWrites();
    std::atomic<bool> ran = false;
    writer.submit([&] { ran = true; });
    writer.waitForPendingWrites();
    EXPECT_TRUE(ran);
}

TEST(ZerezozuStoreWriterTest, TellsHowLongTheLastFinishedJobTook) {
    ZerezozuStoreWriter writer;
    EXPECT_EQ(writer.lastJobTime(), std::chrono::steady_clock::duration::zero());
    writer.submit([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
    writer.waitForPendingWrites();
    EXPECT_GE(writer.lastJobTime(), std::chrono::milliseconds(50));
    writer.submit([] {});
    writer.waitForPendingWrites();
    EXPECT_LT(writer.lastJobTime(), std::chrono::milliseconds(50))
        << "the last one, not the longest";
}

// A write that follows a long one closely waits twice as long as that one took, and a newer one
// takes its place meanwhile; someone waiting for the writes has them written at once.
TEST(ZerezozuStoreWriterTest, AWriteCloseBehindALongOneIsSpacedUnlessSomeoneWaitsForIt) {
    using Clock = std::chrono::steady_clock;
    constexpr auto longWrite = std::chrono::milliseconds(500);
    ZerezozuStoreWriter writer;
    std::mutex mutex;
    // When each job began and ended, by the job itself: the writer's own end of a job comes
    // later still, so the spacing measured from here is never too short.
    std::map<int, std::pair<Clock::time_point, Clock::time_point>> ran;
    const auto job = [&](int value, Clock::duration takes) {
        // value and takes are copied because the returned job outlives this call; ran and mutex
        // stay references to the test's locals.
        return [&, value, takes] {
            const Clock::time_point began = Clock::now();
            std::this_thread::sleep_for(takes);
            const std::lock_guard lock(mutex);
            ran[value] = {began, Clock::now()};
        };
    };
    const auto ranAs = [&](int value) {
        const std::lock_guard lock(mutex);
        const auto found = ran.find(value);
        // An empty optional means the job has not finished, as jobs enter the map at their end.
        return found == ran.end() ? std::optional<std::pair<Clock::time_point, Clock::time_point>>()
                                  : std::optional(found->second);
    };

    writer.submit(job(1, longWrite));
    writer.waitForPendingWrites();
    // The spacing of 2 * 500 = 1000 ms holds this job back, so it is still waiting when 3 is
    // submitted.
    writer.submit(job(2, {}));
    writer.submit(job(3, longWrite)); // replaces 2, which never runs
    // Polls because waitForPendingWrites would cut the spacing short. The rounds allow at least 5
    // s, against about 1.5 s for the spacing and the job itself.
    for (int round = 0; round < 1000 && !ranAs(3); ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto first = ranAs(1);
    const auto third = ranAs(3);
    ASSERT_TRUE(first && third);
    EXPECT_GE(third->first - first->second, 2 * longWrite);
    EXPECT_FALSE(ranAs(2));

    writer.submit(job(4, {}));
    writer.waitForPendingWrites(); // at once, not a second after the third ended
    const auto fourth = ranAs(4);
    ASSERT_TRUE(fourth);
    EXPECT_LT(fourth->first - third->second, 2 * longWrite);
}
