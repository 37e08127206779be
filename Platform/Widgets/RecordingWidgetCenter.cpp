/*
 * Counts reloads under a mutex, then notifies the observer on the calling thread.
 */
#include "Platform/Widgets/RecordingWidgetCenter.h"

#include <utility>

namespace Platform::Widgets {

void RecordingWidgetCenter::reloadAllTimelines() {
    std::function<void()> observer;
    {
        const std::lock_guard lock(m_mutex);
        ++m_reloadCount;
        observer = m_observer;
    }
    // Called on a copy after unlocking: the mutex isn't recursive, so an observer calling
    // reloadCount() or setObserver() would otherwise deadlock.
    if (observer) {
        observer();
    }
}

std::size_t RecordingWidgetCenter::reloadCount() const {
    const std::lock_guard lock(m_mutex);
    return m_reloadCount;
}

void RecordingWidgetCenter::reset() {
    const std::lock_guard lock(m_mutex);
    // The observer stays set.
    m_reloadCount = 0;
}

void RecordingWidgetCenter::setObserver(std::function<void()> observer) {
    const std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

} // namespace Platform::Widgets
