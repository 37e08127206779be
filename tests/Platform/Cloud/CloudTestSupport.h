#pragma once

#include "Platform/Cloud/CloudWorker.h"
#include "Platform/Cloud/SyncEngine.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <exception>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace CloudTestSupport {

namespace Detail {

inline QCoro::Task<> capture(QCoro::Task<> task, bool &done, std::exception_ptr &error) {
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
}

} // namespace Detail

// Runs what is due in virtual time, waiting (in real time) for the sync engines' database work
// whenever some is under way: time stands still while a request is out, as it would for work
// that takes no time. False when work is still under way after `patience`.
inline bool settle(ZerezozuCore::VirtualScheduler &scheduler,
                   std::chrono::milliseconds patience = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        scheduler.advance(ZerezozuCore::Scheduler::Duration::zero());
        if (Platform::Cloud::CloudWorker::jobsInFlight() == 0) {
            // A resumption may have been scheduled just as the last job ended.
            scheduler.advance(ZerezozuCore::Scheduler::Duration::zero());
            if (Platform::Cloud::CloudWorker::jobsInFlight() == 0) {
                return true;
            }
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

// Moves virtual time on by `by`, in steps of at most 10 ms, settling the database work before
// each step.
inline void elapse(ZerezozuCore::VirtualScheduler &scheduler, std::chrono::milliseconds by) {
    constexpr std::chrono::milliseconds step(10);
    for (auto left = by; left > std::chrono::milliseconds::zero(); left -= step) {
        if (!settle(scheduler)) {
            ADD_FAILURE() << "the database work never ended";
            return;
        }
        scheduler.advance(std::min(step, left));
    }
    settle(scheduler);
}

// Runs what is scheduled, database work included, until nothing is left.
inline void runUntilIdle(ZerezozuCore::VirtualScheduler &scheduler) {
    do {
        if (!settle(scheduler)) {
            ADD_FAILURE() << "the database work never ended";
            return;
        }
        scheduler.runUntilIdle();
    } while (Platform::Cloud::CloudWorker::jobsInFlight() > 0 || scheduler.pendingCount() > 0);
}

// Runs the task to its end in virtual time; rethrows what it threw. Fails the test when it
// never ends.
inline void drive(QCoro::Task<> task, ZerezozuCore::VirtualScheduler &scheduler) {
    bool done = false;
    std::exception_ptr error;
    [[maybe_unused]] QCoro::Task<> captured = Detail::capture(std::move(task), done, error);
    for (int round = 0; !done && round < 1000; ++round) {
        if (!settle(scheduler)) {
            break;
        }
        if (!done) {
            scheduler.advance(std::chrono::milliseconds(10));
        }
    }
    if (!done) {
        ADD_FAILURE() << "the task never ended";
        return;
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

// The code of the CloudError the task throws; none when it throws nothing.
inline std::optional<Platform::Cloud::CloudError::Code>
failureOf(QCoro::Task<> task, ZerezozuCore::VirtualScheduler &scheduler) {
    try {
        drive(std::move(task), scheduler);
    } catch (const Platform::Cloud::CloudError &error) {
        return error.code();
    }
    return std::nullopt;
}

inline Platform::Cloud::RecordZoneID zone(std::string name = "Zerezozu") {
    return Platform::Cloud::RecordZoneID{std::move(name)};
}

inline Platform::Cloud::RecordID recordID(std::string name, std::string zoneName = "Zerezozu") {
    return Platform::Cloud::RecordID{std::move(name), zone(std::move(zoneName))};
}

inline Platform::Cloud::Record record(std::string name, std::string value = "v",
                                      std::string type = "Thing") {
    Platform::Cloud::Record made(std::move(type), recordID(std::move(name)));
    made.encryptedValues().set("value", Platform::Cloud::RecordValue(std::move(value)));
    return made;
}

} // namespace CloudTestSupport
