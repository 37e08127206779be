#include "Platform/Cloud/SharedPoll.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Platform::Cloud::SharedPoll;
using namespace std::chrono_literals;

// The pollers of one scheduler and interval tick in one firing of one timer, so that an idle
// app wakes once per interval whatever the number of engines; another interval or scheduler
// has a timer of its own, and a poller that leaves (even from a tick) ticks no more.
TEST(SharedPollTest, PollersOfOneIntervalTickTogetherUntilTheyLeave) {
    ZerezozuCore::VirtualScheduler scheduler;
    ZerezozuCore::VirtualScheduler other;
    std::vector<std::string> ticks;
    std::unique_ptr<SharedPoll::Subscription> second;
    auto first = SharedPoll::join(scheduler, 1s, [&] {
        ticks.push_back("first");
        if (ticks.size() > 5) {
            second.reset(); // leaves in the middle of a round
        }
    });
    second = SharedPoll::join(scheduler, 1s, [&] { ticks.push_back("second"); });
    auto slower = SharedPoll::join(scheduler, 2500ms, [&] { ticks.push_back("slower"); });
    auto elsewhere = SharedPoll::join(other, 1s, [&] { ticks.push_back("elsewhere"); });

    scheduler.advance(1s);
    EXPECT_EQ(ticks, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(scheduler.pendingCount(), 2U) << "one timer per interval";
    scheduler.advance(2s);
    EXPECT_EQ(ticks,
              (std::vector<std::string>{"first", "second", "first", "second", "slower", "first"}));

    ticks.clear();
    scheduler.advance(1s);
    EXPECT_EQ(ticks, std::vector<std::string>{"first"});
    first.reset();
    slower.reset();
    scheduler.advance(5s);
    EXPECT_EQ(ticks, std::vector<std::string>{"first"});
    EXPECT_EQ(scheduler.pendingCount(), 0U) << "no poller, no timer";
}
