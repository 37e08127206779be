#include "Zerezozu/Domain/Store/ZerezozuStoreWriter.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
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
