#include "Platform/Audio/SerialQueue.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

using Platform::SerialQueue;

TEST(SerialQueueTest, RunsWorkInOrderOneAtATimeOnItsOwnThread) {
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> running = 0;
    std::atomic<bool> overlapped = false;
    std::atomic<bool> offCallerThread = true;
    const QThread *const caller = QThread::currentThread();
    {
        SerialQueue queue(QStringLiteral("test.queue"));
        EXPECT_EQ(queue.label(), QStringLiteral("test.queue"));
        EXPECT_FALSE(queue.isCurrent());
        // Posted from several threads at once; each thread's items keep their order.
        std::vector<std::thread> posters;
        for (int thread = 0; thread < 4; ++thread) {
            posters.emplace_back([&, thread] {
                for (int i = 0; i < 50; ++i) {
                    queue.post([&, value = thread * 100 + i] {
                        if (running.fetch_add(1) != 0) {
                            overlapped = true;
                        }
                        if (QThread::currentThread() == caller) {
                            offCallerThread = false;
                        }
                        // Held a moment, so that a second item run at the same time would
                        // be caught running.
                        for (int turn = 0; turn < 50; ++turn) {
                            std::this_thread::yield();
                        }
                        {
                            const std::lock_guard lock(mutex);
                            order.push_back(value);
                        }
                        running.fetch_sub(1);
                    });
                }
            });
        }
        for (std::thread &poster : posters) {
            poster.join();
        }
    } // the destructor runs what is still queued
    EXPECT_FALSE(overlapped);
    EXPECT_TRUE(offCallerThread);
    ASSERT_EQ(order.size(), 200u);
    for (int thread = 0; thread < 4; ++thread) {
        int last = -1;
        for (const int value : order) {
            if (value / 100 == thread) {
                EXPECT_GT(value, last);
                last = value;
            }
        }
    }
}

TEST(SerialQueueTest, PostAndWaitReturnsAfterTheWorkAndNestsOnTheQueueItself) {
    SerialQueue queue(QStringLiteral("test.wait"));
    std::vector<int> order;
    queue.post([&] { order.push_back(1); });
    queue.postAndWait([&] {
        order.push_back(2);
        EXPECT_TRUE(queue.isCurrent());
        // From inside the queue this would wait for itself: it runs at once instead.
        queue.postAndWait([&] { order.push_back(3); });
        order.push_back(4);
    });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}
