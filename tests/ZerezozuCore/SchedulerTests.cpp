/*
 * Tests a scheduler with virtual time and the helpers built on it: owned tasks, one-shot delays, a
 * debouncer and a repeating timer. Time moves only when a test advances the scheduler or runs it
 * until idle, so nothing sleeps and exact times can be compared. The fixture's recorder notes what
 * ran and when, and each test checks that list. Many cases have work that cancels, restarts or
 * destroys its own owner while running. The final tests cover the process-wide main scheduler.
 */
#include "ZerezozuCore/Debouncer.h"
#include "ZerezozuCore/Delay.h"
#include "ZerezozuCore/RepeatingTimer.h"
#include "ZerezozuCore/ScheduledTask.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using ZerezozuCore::Debouncer;
using ZerezozuCore::Delay;
using ZerezozuCore::RepeatingTimer;
using ZerezozuCore::ScheduledTask;
using ZerezozuCore::Scheduler;
using ZerezozuCore::VirtualScheduler;

namespace {

// What ran, and when, in virtual time since the start.
struct Fired {
    std::string what;
    // Offset from the scheduler's start, not the delay that was asked for, so chained and
    // restarted work shows its running total.
    Scheduler::Duration at;
    bool operator==(const Fired &) const = default;
};

void PrintTo(const Fired &run, std::ostream *os) {
    *os << run.what << "@" << std::chrono::duration_cast<std::chrono::milliseconds>(run.at).count()
        << "ms";
}

class SchedulerTest : public ::testing::Test {
protected:
    // The name is stored now but the time is read when the closure runs. The closure points at the
    // fixture, so it must not run after the test.
    std::function<void()> record(std::string what) {
        return [this, what = std::move(what)] { runs.push_back({what, elapsed()}); };
    }
    // A default-made TimePoint is the clock's zero, which is where the virtual scheduler begins.
    Scheduler::Duration elapsed() const { return scheduler.now() - Scheduler::TimePoint{}; }

    // As a fixture member it outlives the locals of each test body, so delays and timers declared
    // there can still cancel on it when they are destroyed.
    VirtualScheduler scheduler;
    std::vector<Fired> runs;
};

} // namespace

// A negative delay counts as zero: "now" runs at 0ms, not at an earlier time. The clock ends at
// the full 50ms although the last task ran at 30ms, and "late" stays queued.
TEST_F(SchedulerTest, VirtualSchedulerRunsDueTasksInTimeOrderAtTheirOwnTime) {
    scheduler.schedule(30ms, record("c"));
    scheduler.schedule(10ms, record("a"));
    scheduler.schedule(10ms, record("b")); // same time as "a": scheduling order
    scheduler.schedule(-5ms, record("now"));
    scheduler.schedule(80ms, record("late"));

    EXPECT_TRUE(runs.empty()) << "nothing runs inside schedule()";
    scheduler.advance(50ms);

    EXPECT_EQ(runs, (std::vector<Fired>{{"now", 0ms}, {"a", 10ms}, {"b", 10ms}, {"c", 30ms}}));
    EXPECT_EQ(elapsed(), 50ms);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
}

TEST_F(SchedulerTest, VirtualSchedulerRunsTasksScheduledDuringAnAdvanceWhenTheyFallDue) {
    scheduler.schedule(10ms, [this] {
        // The second pair of parentheses runs the recorder on the spot; the lines below hand
        // theirs over to run later.
        record("first")();
        scheduler.schedule(0ms, record("chained now"));
        scheduler.schedule(15ms, record("chained in range"));
        scheduler.schedule(50ms, record("chained beyond"));
    });

    // Delays count from the running task's own time, 10ms: 0ms falls due at 10, 15ms at 25 and
    // 50ms at 60. The last is beyond 30 and waits for the second advance, whose end at 60 is
    // included.
    scheduler.advance(30ms);

    EXPECT_EQ(runs, (std::vector<Fired>{
                        {"first", 10ms}, {"chained now", 10ms}, {"chained in range", 25ms}}));
    scheduler.advance(30ms);
    EXPECT_EQ(runs.back(), (Fired{"chained beyond", 60ms}));
}

TEST_F(SchedulerTest, VirtualSchedulerCancelDropsOnlyPendingWork) {
    const auto kept = scheduler.schedule(10ms, record("kept"));
    const auto dropped = scheduler.schedule(10ms, record("dropped"));
    scheduler.cancel(dropped);
    EXPECT_EQ(scheduler.pendingCount(), 1u);

    scheduler.advance(10ms);
    // Cancelling an id that has run, was already cancelled or is none has no effect, so owners
    // need not track whether their task is still waiting.
    scheduler.cancel(kept);    // already ran
    scheduler.cancel(dropped); // already cancelled
    scheduler.cancel(ZerezozuCore::TaskId::none);

    EXPECT_EQ(runs, (std::vector<Fired>{{"kept", 10ms}}));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(SchedulerTest, RunUntilIdleRunsEverythingAndRefusesToSpinForever) {
    scheduler.schedule(1s, [this] { scheduler.schedule(2s, record("chained")); });
    // Counts tasks run, including the outer one that records nothing. The chained task falls due
    // at 1s + 2s = 3s.
    EXPECT_EQ(scheduler.runUntilIdle(), 2u);
    EXPECT_EQ(runs, (std::vector<Fired>{{"chained", 3s}}));

    RepeatingTimer timer(scheduler);
    timer.start(1ms, [] {});
    // An active timer has a next tick waiting after each one, so the queue would never empty. The
    // limit of 50 tasks turns an endless loop into an exception.
    EXPECT_THROW(scheduler.runUntilIdle(50), std::runtime_error);
}

TEST_F(SchedulerTest, ScheduledTaskCancelsWhenDestroyedOrReset) {
    { ScheduledTask destroyed(scheduler, scheduler.schedule(10ms, record("destroyed"))); }
    ScheduledTask reset(scheduler, scheduler.schedule(10ms, record("reset")));
    reset.reset();
    ScheduledTask moved(scheduler, scheduler.schedule(10ms, record("moved")));
    // Moving hands over the duty to cancel, so the emptied source does not drop the task when it
    // goes away.
    ScheduledTask target = std::move(moved);
    ScheduledTask released(scheduler, scheduler.schedule(10ms, record("released")));
    // Gives up ownership without cancelling, unlike reset(), so this task still runs.
    released.release();
    {
        ScheduledTask replaced(scheduler, scheduler.schedule(10ms, record("replaced")));
        replaced = std::move(target); // cancels "replaced", takes over "moved"
        // Moved back out before the block ends; otherwise the destructor of replaced would cancel
        // "moved".
        target = std::move(replaced);
    }

    scheduler.advance(10ms);

    EXPECT_EQ(runs, (std::vector<Fired>{{"moved", 10ms}, {"released", 10ms}}));
}

TEST_F(SchedulerTest, DelayRunsOnceAfterItsDelayAndRestartReplacesTheWork) {
    Delay delay(scheduler);
    EXPECT_FALSE(delay.isPending());

    delay.start(100ms, record("first"));
    scheduler.advance(60ms);
    // Starting again at 60ms drops "first", which was due at 100ms, and counts the full delay
    // afresh: 60 + 100 = 160ms. The advances of 99ms and 1ms below stop just before that moment
    // and then on it.
    delay.start(100ms, record("second"));
    EXPECT_TRUE(delay.isPending());
    scheduler.advance(99ms);
    EXPECT_TRUE(runs.empty());
    scheduler.advance(1ms);

    EXPECT_EQ(runs, (std::vector<Fired>{{"second", 160ms}}));
    EXPECT_FALSE(delay.isPending());
    scheduler.runUntilIdle();
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(SchedulerTest, DelayCancelAndDestructionDropThePendingWork) {
    Delay cancelled(scheduler);
    cancelled.start(10ms, record("cancelled"));
    cancelled.cancel();
    EXPECT_FALSE(cancelled.isPending());
    {
        Delay destroyed(scheduler);
        destroyed.start(10ms, record("destroyed"));
    }

    scheduler.runUntilIdle();

    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(SchedulerTest, DelayWorkMayRestartOrDestroyItsOwnDelay) {
    Delay again(scheduler);
    int rounds = 0;
    // A named std::function, because the lambda has to pass itself to start() again. It restarts
    // after rounds one and two but not three, giving 10, 20 and 30ms.
    std::function<void()> round = [&] {
        record("round")();
        if (++rounds < 3) {
            again.start(10ms, round);
        }
    };
    again.start(10ms, round);

    auto owned = std::make_unique<Delay>(scheduler);
    owned->start(5ms, [&] {
        // The delay no longer counts as pending once its work has begun, which is what lets the
        // work start it again.
        EXPECT_FALSE(owned->isPending());
        // Destroys the Delay while its work is running. The next line still uses the closure's
        // captures, so the running closure must be kept alive somewhere other than in the Delay.
        owned.reset();
        record("destroyed itself")();
    });

    scheduler.runUntilIdle();

    EXPECT_EQ(runs,
              (std::vector<Fired>{
                  {"destroyed itself", 5ms}, {"round", 10ms}, {"round", 20ms}, {"round", 30ms}}));
    EXPECT_EQ(owned, nullptr);
}

TEST_F(SchedulerTest, DroppingAClosureThatOwnsAPendingDelayIsSafe) {
    // The closure is the Delay's last owner, so dropping it destroys the Delay, which cancels
    // its own task on the same scheduler.
    auto delay = std::make_shared<Delay>(scheduler);
    delay->start(10ms, record("owned delay"));
    const auto holder = scheduler.schedule(5ms, [delay] {});
    // Leaves the scheduled closure as the last owner. The cancel below then destroys the Delay,
    // which calls cancel on the scheduler a second time before the first call has returned.
    delay.reset();
    scheduler.cancel(holder);
    scheduler.advance(20ms);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    {
        VirtualScheduler local;
        auto localDelay = std::make_shared<Delay>(local);
        localDelay->start(10ms, [] {});
        // localDelay is declared after local and so is released first, leaving this closure as the
        // last owner when the scheduler is destroyed.
        local.schedule(5ms, [localDelay] {});
    } // destroying the scheduler drops both
}

// Calls come at 0, 50, 100, 150 and 200ms, each restarting the 100ms wait. After the loop the time
// is 250ms, and the fifth call falls due at 200 + 100 = 300ms.
TEST_F(SchedulerTest, DebouncerRunsTheLatestCallOnceAfterAQuietInterval) {
    Debouncer debouncer(100ms, scheduler);
    for (int i = 1; i <= 5; ++i) {
        debouncer.call(record("call " + std::to_string(i)));
        scheduler.advance(50ms); // never quiet long enough
    }
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(debouncer.isPending());

    scheduler.advance(50ms);

    EXPECT_EQ(runs, (std::vector<Fired>{{"call 5", 300ms}}));
    EXPECT_FALSE(debouncer.isPending());
    scheduler.runUntilIdle();
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(SchedulerTest, DebouncerFlushRunsNowAndCancelDrops) {
    Debouncer debouncer(100ms, scheduler);
    debouncer.flush(); // nothing waiting: nothing to run
    debouncer.call(record("flushed"));
    scheduler.advance(10ms);
    // Runs the waiting call at 10ms and uses it up, so it does not run again at 100ms.
    debouncer.flush();
    EXPECT_EQ(runs, (std::vector<Fired>{{"flushed", 10ms}}));

    debouncer.call(record("cancelled"));
    debouncer.cancel();
    // Flushing after a cancel finds nothing to run, so cancelled work cannot come back this way.
    debouncer.flush();
    {
        Debouncer destroyed(100ms, scheduler);
        destroyed.call(record("destroyed"));
    }
    scheduler.runUntilIdle();

    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(SchedulerTest, RepeatingTimerTicksEveryIntervalUntilStopped) {
    RepeatingTimer timer(scheduler);
    EXPECT_FALSE(timer.isActive());
    timer.start(100ms, record("tick"));
    EXPECT_TRUE(timer.isActive());

    scheduler.advance(350ms);
    // The tick due at 400ms is still queued here, and stopping removes it, so the further second
    // adds nothing.
    timer.stop();
    scheduler.advance(1s);

    EXPECT_EQ(runs, (std::vector<Fired>{{"tick", 100ms}, {"tick", 200ms}, {"tick", 300ms}}));
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(SchedulerTest, RepeatingTimerTickMayStopRestartOrDestroyIt) {
    RepeatingTimer stopping(scheduler);
    int ticks = 0;
    stopping.start(10ms, [&] {
        record("stopping")();
        if (++ticks == 2) {
            // Stopping from inside the second tick must also prevent the third, so the timer
            // cannot queue another one regardless after the callback returns.
            stopping.stop();
        }
    });

    RepeatingTimer restarting(scheduler);
    restarting.start(25ms, [&] {
        record("restarting")();
        // Replaces both interval and callback from within the tick: the next one is due at 25 +
        // 100 = 125ms. The old 25ms rhythm must not go on beside it.
        restarting.start(100ms, record("restarted"));
    });

    auto owned = std::make_unique<RepeatingTimer>(scheduler);
    owned->start(15ms, [&] {
        // The timer is gone before its callback ends, so nothing may touch it after the callback
        // returns.
        owned.reset();
        record("destroyed itself")();
    });

    scheduler.advance(200ms);

    EXPECT_EQ(runs, (std::vector<Fired>{{"stopping", 10ms},
                                        {"destroyed itself", 15ms},
                                        {"stopping", 20ms},
                                        {"restarting", 25ms},
                                        {"restarted", 125ms}}));
    // The restarted timer has its next tick at 225ms, beyond the 200ms reached here. The stopped
    // and destroyed timers leave no tasks behind.
    EXPECT_EQ(scheduler.pendingCount(), 1u) << "only the restarted timer remains";
}

TEST_F(SchedulerTest, RepeatingTimerDestroyedWhileActiveNeverTicksAgain) {
    {
        RepeatingTimer timer(scheduler);
        timer.start(10ms, record("tick"));
        scheduler.advance(15ms);
    }
    scheduler.advance(100ms);

    EXPECT_EQ(runs, (std::vector<Fired>{{"tick", 10ms}}));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

// With a zero interval the next tick would be due at the same moment, and an advance would never
// get past it. A refused start leaves the timer inactive.
TEST_F(SchedulerTest, RepeatingTimerRejectsAnIntervalThatWouldNotLetTimeMove) {
    RepeatingTimer timer(scheduler);
    EXPECT_THROW(timer.start(0ms, [] {}), std::invalid_argument);
    EXPECT_THROW(timer.start(-1ms, [] {}), std::invalid_argument);
    EXPECT_FALSE(timer.isActive());
}

// GoogleTest runs the block in a child process, so the abort and the cleared scheduler do not
// affect this one. The last argument is a pattern looked for in the child's error output.
TEST(MainSchedulerDeathTest, AbortsWithAMessageWhenNoneIsInstalled) {
    EXPECT_DEATH(
        {
            ZerezozuCore::setMainScheduler(nullptr);
            ZerezozuCore::mainScheduler();
        },
        "setMainScheduler");
}

TEST(MainSchedulerTest, ReturnsTheInstalledScheduler) {
    VirtualScheduler scheduler;
    ZerezozuCore::setMainScheduler(&scheduler);
    EXPECT_EQ(&ZerezozuCore::mainScheduler(), &scheduler);

    Delay delay; // picks up the main scheduler
    bool ran = false;
    delay.start(1ms, [&] { ran = true; });
    scheduler.advance(1ms);
    EXPECT_TRUE(ran);

    // The global holds a pointer to a local, so it is cleared before the scheduler goes out of
    // scope and the pointer is left dangling.
    ZerezozuCore::setMainScheduler(nullptr);
}
