#include "Zerezozu/Domain/Store/ZerezozuStoreWriter.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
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
    void open() { m_promise.set_value(); }

private:
    std::promise<void> m_promise;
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
    started.get_future().wait(); // the first write is under way
    writer.submit([&] { record(2); });
    writer.submit([&] { record(3); });
    writer.submit([&] { record(4); });
    gate.open();
    writer.waitForPendingWrites();

    EXPECT_EQ(ran, (std::vector<int>{1, 4}));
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
        started.get_future().wait();
        writer.submit([&] { ++finished; }); // waiting when the writer goes
        gate.open();
    }
    EXPECT_EQ(finished, 2);
}

TEST(ZerezozuStoreWriterTest, AJobThatThrowsDoesNotStopLaterWrites) {
    ZerezozuStoreWriter writer;
    writer.submit([] { throw std::runtime_error("disk on fire"); });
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
    constexpr auto longWrite = std::chrono::milliseconds(300);
    ZerezozuStoreWriter writer;
    std::mutex mutex;
    std::vector<std::pair<int, Clock::time_point>> ran;
    const auto job = [&](int value, Clock::duration takes) {
        return [&, value, takes] {
            {
                const std::lock_guard lock(mutex);
                ran.emplace_back(value, Clock::now());
            }
            std::this_thread::sleep_for(takes);
        };
    };
    const auto ranAt = [&](int value) {
        const std::lock_guard lock(mutex);
        for (const auto &[each, at] : ran) {
            if (each == value) {
                return std::optional<Clock::time_point>(at);
            }
        }
        return std::optional<Clock::time_point>();
    };
    const auto waitUntilRan = [&](int value) {
        for (int round = 0; round < 1000 && !ranAt(value); ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return ranAt(value);
    };

    writer.submit(job(1, longWrite));
    writer.waitForPendingWrites();
    const Clock::time_point firstEnded = Clock::now();
    writer.submit(job(2, {}));
    writer.submit(job(3, longWrite)); // replaces 2, which never runs
    const std::optional<Clock::time_point> third = waitUntilRan(3);
    ASSERT_TRUE(third);
    EXPECT_GE(*third - firstEnded, 2 * longWrite);
    EXPECT_FALSE(ranAt(2));

    writer.waitForPendingWrites();
    const Clock::time_point thirdEnded = Clock::now();
    writer.submit(job(4, {}));
    writer.waitForPendingWrites(); // at once, not 600 ms later
    const std::optional<Clock::time_point> fourth = ranAt(4);
    ASSERT_TRUE(fourth);
    EXPECT_LT(*fourth - thirdEnded, 2 * longWrite);
}
