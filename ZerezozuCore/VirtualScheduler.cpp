/*
 * Keeps a virtual clock and a queue of tasks ordered by due time, then by id. Two maps hold the
 * same pending tasks, one to find the earliest and one to find a task by id, so they change
 * together under one mutex. advance() and runUntilIdle() both take their tasks through
 * takeNextDue(), which also moves the clock.
 */
#include "ZerezozuCore/VirtualScheduler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ZerezozuCore {

VirtualScheduler::VirtualScheduler(TimePoint start)
    : m_now(start) {}

Scheduler::TimePoint VirtualScheduler::now() const {
    const std::lock_guard lock(m_mutex);
    return m_now;
}

TaskId VirtualScheduler::schedule(Duration delay, std::function<void()> work) {
    const std::lock_guard lock(m_mutex);
    const TaskId id{++m_lastId};
    // A negative delay counts as zero: at 10 s, a delay of -3 s falls due at 10 s.
    const TimePoint due = m_now + std::max(delay, Duration::zero());
    m_tasks.emplace(Key{due, id}, std::move(work));
    m_dueTimes.emplace(id, due);
    return id;
}

VirtualScheduler::~VirtualScheduler() {
    // Destroyed outside the lock and while the maps still exist: a closure may own an object
    // whose destructor cancels its own task here.
    std::map<Key, std::function<void()>> tasks;
    {
        const std::lock_guard lock(m_mutex);
        tasks.swap(m_tasks);
        m_dueTimes.clear();
    }
}

void VirtualScheduler::cancel(TaskId id) {
    std::function<void()> dropped; // destroyed after the lock is released (see the destructor)
    const std::lock_guard lock(m_mutex);
    const auto found = m_dueTimes.find(id);
    // A task already taken to run, or already cancelled, is in neither map, so cancelling it does
    // nothing.
    if (found == m_dueTimes.end()) {
        return;
    }
    auto node = m_tasks.extract(Key{found->second, id});
    m_dueTimes.erase(found);
    if (!node.empty()) {
        dropped = std::move(node.mapped());
    }
}

std::function<void()> VirtualScheduler::takeNextDue(TimePoint limit) {
    const std::lock_guard lock(m_mutex);
    if (m_tasks.empty() || m_tasks.begin()->first.first > limit) {
        return nullptr;
    }
    auto node = m_tasks.extract(m_tasks.begin());
    m_dueTimes.erase(node.key().second);
    // A task scheduled from another thread just before advance() sets its final time can be
    // overdue here; max keeps the clock from going back.
    m_now = std::max(m_now, node.key().first);
    return std::move(node.mapped());
}

void VirtualScheduler::advance(Duration by) {
    // Fixed before any task runs: advancing 5 s from 10 s runs a task that another one schedules
    // for 14 s, but not one for 16 s.
    const TimePoint target = now() + std::max(by, Duration::zero());
    // The lock is not held while a task runs: tasks schedule and cancel.
    while (auto work = takeNextDue(target)) {
        work();
    }
    const std::lock_guard lock(m_mutex);
    m_now = std::max(m_now, target);
}

std::size_t VirtualScheduler::runUntilIdle(std::size_t maxTasks) {
    std::size_t ran = 0;
    while (ran < maxTasks) {
        auto work = takeNextDue(TimePoint::max());
        if (!work) {
            return ran;
        }
        work();
        ++ran;
    }
    // Reaching maxTasks with an empty queue is a normal return.
    if (pendingCount() > 0) {
        throw std::runtime_error("VirtualScheduler::runUntilIdle: work still pending after " +
                                 std::to_string(maxTasks) + " tasks (a repeating timer?)");
    }
    return ran;
}

std::size_t VirtualScheduler::pendingCount() const {
    const std::lock_guard lock(m_mutex);
    return m_tasks.size();
}

} // namespace ZerezozuCore
