/*
 * Drives a throttler by a clock that moves only when a test advances it, so delivery times can be
 * compared exactly and no test has to sleep. Closures given to perform() run later, inside
 * advance(), and leave a record of what ran and when. A table of scripts covers bursts, gaps and
 * cancelling; separate tests cover destruction, a closure that performs again, and calls from
 * several threads. Each scheduler is declared before its throttler and so outlives it.
 */
#include "ZerezozuCore/Throttler.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using ZerezozuCore::Scheduler;
using ZerezozuCore::Throttler;
using ZerezozuCore::VirtualScheduler;

namespace {

struct Delivery {
    int action;
    Scheduler::Duration at;
    bool operator==(const Delivery &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Delivery. A failed comparison then shows {10, 50ms} as "#10@50ms".
void PrintTo(const Delivery &run, std::ostream *os) {
    *os << "#" << run.action << "@"
        << std::chrono::duration_cast<std::chrono::milliseconds>(run.at).count() << "ms";
}

// One step of a script: at virtual time `at`, perform action `action` (or cancel when 0).
struct Step {
    Scheduler::Duration at;
    int action;
};

struct ThrottleCase {
    std::string name;
    std::vector<Step> steps;
    std::vector<Delivery> expected;
};

// Real actions count from 1, which leaves 0 free to mean a cancel.
constexpr int cancelStep = 0;

std::vector<ThrottleCase> throttleCases() {
    std::vector<Step> burst;
    for (int action = 1; action <= 10; ++action) {
        burst.push_back({0ms, action});
    }
    // With an interval of 50 ms, the script 1@0, 2@10, 3@20, 4@60, 5@70 runs 1 at once; 3 replaces
    // 2 and runs at 50, which opens an interval up to 100, where 5 runs in place of 4. After the
    // cancel at 20, closure 3 runs at 30 without waiting, and 4 has to wait until 80.
    return {
        {"TenInABurstRunTheFirstAtOnceAndTheTenthAtTheIntervalsEnd", burst, {{1, 0ms}, {10, 50ms}}},
        {"ClosuresFurtherApartThanTheIntervalEachRunAtOnce",
         {{0ms, 1}, {50ms, 2}, {130ms, 3}},
         {{1, 0ms}, {2, 50ms}, {3, 130ms}}},
        {"TheLatestOfAnIntervalStartsTheNextInterval",
         {{0ms, 1}, {10ms, 2}, {20ms, 3}, {60ms, 4}, {70ms, 5}},
         {{1, 0ms}, {3, 50ms}, {5, 100ms}}},
        {"AnIntervalWithNothingWaitingEndsQuietly",
         {{0ms, 1}, {10ms, 2}, {120ms, 3}},
         {{1, 0ms}, {2, 50ms}, {3, 120ms}}},
        {"CancelDropsTheWaitingClosureAndThrottlesAfresh",
         {{0ms, 1}, {10ms, 2}, {20ms, cancelStep}, {30ms, 3}, {40ms, 4}},
         {{1, 0ms}, {3, 30ms}, {4, 80ms}}},
        {"CancelBeforeTheFirstDeliveryDropsItToo",
         {{0ms, 1}, {0ms, cancelStep}, {0ms, 2}},
         {{2, 0ms}}},
    };
}

class ThrottlerScriptTest : public ::testing::TestWithParam<ThrottleCase> {};

} // namespace

TEST_P(ThrottlerScriptTest, RunsAtMostOnePerIntervalTheLatestWinning) {
    VirtualScheduler scheduler;
    Throttler throttler(0.05s, scheduler);
    std::vector<Delivery> runs;
    const auto elapsed = [&] { return scheduler.now() - Scheduler::TimePoint{}; };

    for (const Step &step : GetParam().steps) {
        // Without an advance, even a closure due at once is still pending, which is how the cancel
        // at 0ms can drop action 1. Step times must not decrease within a script.
        if (step.at > elapsed()) { // steps at the same time come in quick succession
            scheduler.advance(step.at - elapsed());
        }
        if (step.action == cancelStep) {
            throttler.cancel();
        } else {
            // The number is copied because the closure runs in a later advance(), after this
            // iteration has ended.
            throttler.perform([&, action = step.action] { runs.push_back({action, elapsed()}); });
        }
        EXPECT_TRUE(runs.empty() || runs.back().action != step.action)
            << "a closure never runs inside perform()";
    }
    // Goes far beyond the last expected delivery at 130 ms, so a surplus run would show up too.
    scheduler.advance(1s);

    EXPECT_EQ(runs, GetParam().expected);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ThrottlerScriptTest, ::testing::ValuesIn(throttleCases()),
                         [](const auto &testInfo) { return testInfo.param.name; });

TEST(ThrottlerTest, DestructionDropsTheWaitingClosure) {
    VirtualScheduler scheduler;
    std::vector<int> runs;
    {
        Throttler throttler(0.05s, scheduler);
        throttler.perform([&] { runs.push_back(1); });
        throttler.perform([&] { runs.push_back(2); });
        // Lets the first closure run and leaves the second waiting, 40 ms short of its turn, when
        // the scope ends.
        scheduler.advance(10ms);
    }
    scheduler.advance(1s);

    EXPECT_EQ(runs, std::vector<int>{1});
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST(ThrottlerTest, AClosureMayPerformOnItsOwnThrottler) {
    VirtualScheduler scheduler;
    Throttler throttler(0.05s, scheduler);
    std::vector<Scheduler::Duration> runs;
    // A std::function with a name, so that the closure can hand itself on. It runs at 0, 50 and
    // 100 ms; the third run finds three entries and stops the chain.
    std::function<void()> action = [&] {
        runs.push_back(scheduler.now() - Scheduler::TimePoint{});
        if (runs.size() < 3) {
            throttler.perform(action);
        }
    };
    throttler.perform(action);
    scheduler.advance(1s);

    EXPECT_EQ(runs, (std::vector<Scheduler::Duration>{0ms, 50ms, 100ms}));
}

TEST(ThrottlerTest, PerformsFromManyThreadsRunOnTheSchedulersThreadOnly) {
    VirtualScheduler scheduler;
    Throttler throttler(0.05s, scheduler);
    EXPECT_EQ(throttler.minimumInterval(), std::chrono::duration<double>(0.05));
    const auto schedulerThread = std::this_thread::get_id();
    // Atomic because a closure that wrongly ran inside perform() would count from several sender
    // threads at once.
    std::atomic<int> runs = 0;
    std::atomic<int> foreignRuns = 0;

    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                throttler.perform([&] {
                    ++runs;
                    if (std::this_thread::get_id() != schedulerThread) {
                        ++foreignRuns;
                    }
                });
            }
        });
    }
    // All 2000 calls are made before the clock moves, so they fall into one interval and the
    // expected count does not depend on thread timing.
    for (auto &sender : senders) {
        sender.join();
    }
    scheduler.advance(1s);

    EXPECT_EQ(runs, 2) << "one at once, then the latest at the interval's end";
    EXPECT_EQ(foreignRuns, 0);
}
