#pragma once

#include "Platform/Cloud/SyncEngine.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <QCoro/QCoroTask>
#include <exception>
#include <gtest/gtest.h>
#include <optional>
#include <string>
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

// Runs the task to its end in virtual time; rethrows what it threw. Fails the test when it
// never ends.
inline void drive(QCoro::Task<> task, ZerezozuCore::VirtualScheduler &scheduler) {
    bool done = false;
    std::exception_ptr error;
    [[maybe_unused]] QCoro::Task<> captured = Detail::capture(std::move(task), done, error);
    for (int round = 0; !done && round < 1000; ++round) {
        scheduler.advance(std::chrono::milliseconds(10));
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
