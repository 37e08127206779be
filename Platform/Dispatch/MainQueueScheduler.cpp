#include "Platform/Dispatch/MainQueueScheduler.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace Platform {

using ZerezozuCore::TaskId;

namespace {

// Whole milliseconds, rounded up: QTimer counts in milliseconds and must not fire early.
std::chrono::milliseconds timerInterval(ZerezozuCore::Scheduler::Duration remaining) {
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(remaining),
                    std::chrono::milliseconds::zero());
}

} // namespace

MainQueueScheduler::MainQueueScheduler()
    : m_context(std::make_unique<QObject>()) {
    const QCoreApplication *const app = QCoreApplication::instance();
    if (app == nullptr) {
        qFatal("MainQueueScheduler needs a QCoreApplication");
    }
    if (QThread::currentThread() != app->thread()) {
        qFatal("MainQueueScheduler must be created on the main thread");
    }
}

MainQueueScheduler::~MainQueueScheduler() {
    // Closures are destroyed outside the lock and while the map still exists: one may own an
    // object whose destructor cancels its own task here.
    std::unordered_map<TaskId, Task> tasks;
    {
        const std::lock_guard lock(m_mutex);
        tasks.swap(m_tasks);
    }
    tasks.clear();
    // Deleting the context deletes its timers and drops the calls posted to it.
    m_context.reset();
}

MainQueueScheduler::TimePoint MainQueueScheduler::now() const {
    return std::chrono::time_point_cast<Duration>(std::chrono::steady_clock::now());
}

TaskId MainQueueScheduler::schedule(Duration delay, std::function<void()> work) {
    TaskId id;
    {
        const std::lock_guard lock(m_mutex);
        id = TaskId{++m_lastId};
        m_tasks.emplace(id, Task{std::move(work), now() + std::max(delay, Duration::zero())});
    }
    if (onMainThread()) {
        arm(id);
    } else {
        // Timers belong to the main thread: arm it there.
        QMetaObject::invokeMethod(
            m_context.get(), [this, id] { arm(id); }, Qt::QueuedConnection);
    }
    return id;
}

void MainQueueScheduler::cancel(TaskId id) {
    QTimer *timer = nullptr;
    std::function<void()> dropped; // destroyed outside the lock (see the destructor)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_tasks.find(id);
        if (found == m_tasks.end()) {
            return;
        }
        timer = found->second.timer;
        dropped = std::move(found->second.work);
        m_tasks.erase(found);
    }
    // Off the main thread the timer is left alone: it fires into nothing and deletes itself.
    if (timer != nullptr && onMainThread()) {
        timer->stop();
        timer->deleteLater();
    }
}

bool MainQueueScheduler::onMainThread() const {
    return QThread::currentThread() == m_context->thread();
}

void MainQueueScheduler::arm(TaskId id) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end()) {
        return; // cancelled before it was armed
    }
    auto *const timer = new QTimer(m_context.get());
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, m_context.get(),
                     [this, id, timer] { fire(id, timer); });
    found->second.timer = timer;
    timer->start(timerInterval(found->second.due - now()));
}

void MainQueueScheduler::fire(TaskId id, QTimer *timer) {
    std::function<void()> work;
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_tasks.find(id);
        if (found != m_tasks.end()) {
            const Duration remaining = found->second.due - now();
            if (remaining > Duration::zero()) {
                // Woken a little early: never run work before its time.
                timer->start(timerInterval(remaining));
                return;
            }
            work = std::move(found->second.work);
            m_tasks.erase(found);
        }
    }
    timer->deleteLater();
    if (work) {
        work();
    }
}

} // namespace Platform
