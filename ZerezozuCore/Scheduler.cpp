/*
 * Keeps the main scheduler in one atomic pointer, which setMainScheduler() must fill before
 * mainScheduler() is called.
 */
#include "ZerezozuCore/Scheduler.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace ZerezozuCore {

namespace {

std::atomic<Scheduler *> installedMainScheduler{nullptr};

} // namespace

Scheduler::~Scheduler() = default;

Scheduler &mainScheduler() {
    Scheduler *const scheduler = installedMainScheduler.load(std::memory_order_acquire);
    if (scheduler == nullptr) {
        std::fputs("ZerezozuCore: mainScheduler() called before setMainScheduler() installed a "
                   "scheduler\n",
                   stderr);
        std::abort();
    }
    return *scheduler;
}

void setMainScheduler(Scheduler *scheduler) {
    // Pairs with the acquire load in mainScheduler(): a thread that sees this pointer also sees
    // everything written to the scheduler before the store.
    installedMainScheduler.store(scheduler, std::memory_order_release);
}

} // namespace ZerezozuCore
