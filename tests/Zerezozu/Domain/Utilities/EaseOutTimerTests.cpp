#include "Zerezozu/Domain/Utilities/EaseOutTimer.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

struct Call {
    long long atMilliseconds;
    bool finished;
    friend bool operator==(const Call &, const Call &) = default;
};

void PrintTo(const Call &call, std::ostream *out) {
    *out << call.atMilliseconds << (call.finished ? "ms (finished)" : "ms");
}

class EaseOutTimerTest : public ::testing::Test {
protected:
    long long elapsed() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(scheduler.now() - origin)
            .count();
    }
    EaseOutTimer::Block recorder() {
        return [this](bool finished) { calls.push_back({elapsed(), finished}); };
    }

    ZerezozuCore::VirtualScheduler scheduler;
    ZerezozuCore::Scheduler::TimePoint origin = scheduler.now();
    std::vector<Call> calls;
};

// Calls at every 0.1 s firing while the wait before the next call (growing to a tenth of the
// duration) is shorter than a firing, then further and further apart.
std::vector<Call> callsAt(std::vector<long long> times) {
    std::vector<Call> result;
    for (const long long time : times) {
        result.push_back({time, false});
    }
    result.back().finished = true;
    return result;
}

} // namespace

TEST_F(EaseOutTimerTest, CallsComeOftenAtFirstAndRarelyTowardsTheEnd) {
    struct Case {
        double duration;
        std::vector<Call> expected;
    };
    const Case cases[] = {
        // Nothing to spread calls over: the first firing is the last call.
        {0.0, callsAt({100})},
        {0.25, callsAt({100, 200, 300})},
        // The longest wait, a tenth of a second, never skips a firing.
        {1.0, callsAt({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000})},
        // Waits of about 0 s at the start, 0.225 s half-way and 0.3 s at the end.
        {3.0, callsAt({100, 200, 300, 400, 500, 600, 800, 1000, 1200, 1400, 1700, 2000, 2300, 2600,
                       2900, 3200})},
    };
    for (const Case &c : cases) {
        calls.clear();
        origin = scheduler.now();
        EaseOutTimer timer(c.duration, recorder(), scheduler);
        timer.start();
        scheduler.advance(10s);
        EXPECT_EQ(calls, c.expected) << "duration " << c.duration;
        EXPECT_FALSE(timer.isRunning());
        EXPECT_EQ(scheduler.pendingCount(), 0u) << "the ticker stops after the last call";
    }
}

TEST_F(EaseOutTimerTest, StopEndsTheRollWithoutAFinishedCall) {
    EaseOutTimer timer(3.0, recorder(), scheduler);
    timer.start();
    scheduler.advance(450ms);
    timer.stop();
    scheduler.advance(10s);
    EXPECT_EQ(calls, (std::vector<Call>{{100, false}, {200, false}, {300, false}, {400, false}}));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(EaseOutTimerTest, TheFirstFiringCallsEvenWhenStartedLongAfterCreation) {
    EaseOutTimer timer(1.0, recorder(), scheduler);
    scheduler.advance(5s);
    timer.start();
    scheduler.advance(100ms);
    EXPECT_EQ(calls, (std::vector<Call>{{5100, false}}));
}

TEST_F(EaseOutTimerTest, TheBlockMayDestroyItsOwnTimer) {
    std::unique_ptr<EaseOutTimer> timer;
    timer = std::make_unique<EaseOutTimer>(
        3.0,
        [&](bool finished) {
            calls.push_back({elapsed(), finished});
            timer.reset();
        },
        scheduler);
    timer->start();
    scheduler.advance(10s);
    EXPECT_EQ(calls, (std::vector<Call>{{100, false}}));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}
