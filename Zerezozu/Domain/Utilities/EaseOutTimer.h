#pragma once

#include "ZerezozuCore/RepeatingTimer.h"
#include "ZerezozuCore/Scheduler.h"

#include <functional>
#include <memory>
#include <optional>

// Calls a block over a given duration, first at every 0.1 s tick and then more and more rarely,
// like a wheel of numbers slowing down; the last call passes `finished` = true. One timer per
// roll: create, start(), and stop() when the roll is cancelled or replaced. Main thread only.
class EaseOutTimer {
public:
    using Block = std::function<void(bool finished)>;

    // `duration` in seconds. Nothing runs until start().
    EaseOutTimer(double duration, Block block,
                 ZerezozuCore::Scheduler &scheduler = ZerezozuCore::mainScheduler());
    EaseOutTimer(const EaseOutTimer &) = delete;
    EaseOutTimer &operator=(const EaseOutTimer &) = delete;
    ~EaseOutTimer();

    // Starts the 0.1 s ticker; the first tick always calls the block.
    void start();
    // Stops for good; the block is not called again.
    void stop();

    double duration() const { return m_duration; }
    bool isRunning() const { return m_timer != nullptr; }

private:
    void tick();

    ZerezozuCore::Scheduler &m_scheduler;
    std::unique_ptr<ZerezozuCore::RepeatingTimer> m_timer;
    double m_duration;
    // Shared so that a call can outlive this object when the block destroys its own timer.
    std::shared_ptr<const Block> m_block;
    std::optional<ZerezozuCore::Scheduler::TimePoint> m_startTime;
    ZerezozuCore::Scheduler::TimePoint m_targetTime;
    // Watched across the block's call, which may destroy this object.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
