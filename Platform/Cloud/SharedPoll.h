#pragma once

#include "ZerezozuCore/Scheduler.h"

#include <functional>
#include <memory>

namespace Platform::Cloud {

// One repeating timer for every poller of a scheduler that polls at the same interval: the
// app's sync engines look at the account together, so an idle app wakes once per interval in
// all, not once per engine. A poller ticks while its subscription lives; ticks run on the
// scheduler's thread, in the order the pollers joined, and a tick may end any subscription.
class SharedPoll {
public:
    class Subscription {
    public:
        virtual ~Subscription() = default;
    };

    static std::unique_ptr<Subscription> join(ZerezozuCore::Scheduler &scheduler,
                                              ZerezozuCore::Scheduler::Duration interval,
                                              std::function<void()> tick);
};

} // namespace Platform::Cloud
