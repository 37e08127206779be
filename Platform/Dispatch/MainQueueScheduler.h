#pragma once

#include "ZerezozuCore/Scheduler.h"

#include <QObject>
#include <memory>
#include <mutex>
#include <unordered_map>

class QTimer;

namespace Platform {

// The core's scheduler over the Qt main loop: work runs on the application's main thread, each
// task armed as a single-shot precise timer. schedule() and cancel() may be called from any
// thread; a task cancelled before it starts never runs. Create and destroy it on the main
// thread, with a QCoreApplication in place; destroying it cancels everything still pending.
class MainQueueScheduler final : public ZerezozuCore::Scheduler {
public:
    MainQueueScheduler();
    ~MainQueueScheduler() override;

    TimePoint now() const override;
    ZerezozuCore::TaskId schedule(Duration delay, std::function<void()> work) override;
    void cancel(ZerezozuCore::TaskId id) override;

private:
    struct Task {
        std::function<void()> work;
        TimePoint due;
        QTimer *timer = nullptr; // child of m_context; touched only on the main thread
    };

    bool onMainThread() const;
    void arm(ZerezozuCore::TaskId id);
    void fire(ZerezozuCore::TaskId id, QTimer *timer);

    // Lives on the main thread; posted calls and timers belong to it and die with it.
    std::unique_ptr<QObject> m_context;
    mutable std::mutex m_mutex;
    std::uint64_t m_lastId = 0;
    std::unordered_map<ZerezozuCore::TaskId, Task> m_tasks;
};

} // namespace Platform
