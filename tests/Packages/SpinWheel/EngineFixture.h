#pragma once

#include "FakeWheelAnimator.h"
#include "Packages/SpinWheel/Sources/Engine/SpinWheelEngine.h"
#include "TestConfig.h"
#include "TestItem.h"
#include "ZerezozuCore/Logger.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/ZerezozuCore/ScriptedRandomSource.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace SpinWheelTesting {

// Keeps every line the wheel logs.
class RecordingLogger final : public ZerezozuCore::ZerezozuLoggerProtocol {
public:
    struct Line {
        std::string level;
        std::string message;
        std::string file;
    };

    void debug(std::string_view message, std::string_view file) override {
        add("debug", message, file);
    }
    void info(std::string_view message, std::string_view file) override {
        add("info", message, file);
    }
    void warn(std::string_view message, std::string_view file) override {
        add("warn", message, file);
    }
    void error(std::string_view message, std::string_view file) override {
        add("error", message, file);
    }

    std::vector<Line> lines() const {
        const std::lock_guard lock(m_mutex);
        return m_lines;
    }
    bool has(const std::string &level, const std::string &message) const {
        for (const Line &line : lines()) {
            if (line.level == level && line.message == message)
                return true;
        }
        return false;
    }

    // The number right after `prefix` in the first line of `level` that starts with it.
    std::optional<double> numberAfter(const std::string &level, const std::string &prefix) const {
        for (const Line &line : lines()) {
            if (line.level == level && line.message.starts_with(prefix))
                return std::strtod(line.message.c_str() + prefix.size(), nullptr);
        }
        return std::nullopt;
    }

private:
    void add(const char *level, std::string_view message, std::string_view file) {
        const std::lock_guard lock(m_mutex);
        m_lines.push_back({level, std::string(message), std::string(file)});
    }

    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};

// A wheel engine on virtual time with a fake animator, a scripted random source and every
// callback written down as one event: "shouldSpin", "spin", "result:<id>", "end:<id>" or
// "end:none", "tap:<id>", "noItems".
class EngineTest : public ::testing::Test {
protected:
    static constexpr double pi = 3.141592653589793;

    void SetUp() override { ZerezozuCore::ZerezozuLoggerConfig::setLogger(logger); }
    void TearDown() override { ZerezozuCore::ZerezozuLoggerConfig::setLogger(nullptr); }

    SpinWheel::SpinWheelEngine &make(SpinWheel::SpinWheelItems items,
                                     SpinWheel::SpinWheelConfig config,
                                     ZerezozuCore::RandomSource *source = nullptr) {
        engine.reset(); // one engine per animator at a time
        engine = std::make_unique<SpinWheel::SpinWheelEngine>(
            std::move(items), std::move(config), animator, scheduler, source ? source : &random);
        engine->setShouldSpin([this] {
            events.push_back("shouldSpin");
            return allowSpin;
        });
        engine->setOnSpin([this] { events.push_back("spin"); });
        engine->setOnSpinEnd([this](const SpinWheel::SpinWheelItemPtr &item, double rotation) {
            events.push_back(item ? "end:" + item->id() : "end:none");
            endRotations.push_back(rotation);
        });
        engine->setOnSliceTap([this](const SpinWheel::SpinWheelItemPtr &item) {
            events.push_back("tap:" + item->id());
        });
        engine->setOnResultChange([this](const SpinWheel::SpinWheelItemPtr &item) {
            events.push_back("result:" + item->id());
        });
        engine->setOnNoEnabledItems([this] { events.push_back("noItems"); });
        return *engine;
    }

    // Scripts the next targeted draw: entry `index` of `count` equally weighted entries, then
    // the landing point `percent` − 5 (0 … 89) of the slice.
    void scriptDraw(std::uint64_t index, std::uint64_t count, std::uint64_t percent) {
        random.push((2 * index + 1) * (std::uint64_t{1} << 24) / (2 * count));
        // randomBelow(90) redraws values below 2^64 mod 90 (= 16).
        random.push(percent < 16 ? percent + 90 : percent);
    }

    void advance(double seconds) {
        scheduler.advance(std::chrono::nanoseconds(static_cast<std::int64_t>(seconds * 1e9)));
    }

    // The events since the last call.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    ZerezozuCore::VirtualScheduler scheduler;
    FakeWheelAnimator animator;
    ZerezozuCore::Testing::ScriptedRandomSource random{{}};
    std::vector<std::string> events;
    std::vector<double> endRotations;
    bool allowSpin = true;
    // Last, so it goes first: it holds the animator and the scheduler.
    std::unique_ptr<SpinWheel::SpinWheelEngine> engine;
};

} // namespace SpinWheelTesting
