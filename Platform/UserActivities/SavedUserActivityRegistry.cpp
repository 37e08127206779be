#include "Platform/UserActivities/SavedUserActivityRegistry.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace Platform::UserActivities {

SavedUserActivityRegistry::SavedUserActivityRegistry(ZerezozuCore::Scheduler *scheduler)
    : m_scheduler(scheduler) {}

void SavedUserActivityRegistry::save(UserActivity activity) {
    const std::lock_guard lock(m_mutex);
    m_activities.push_back(std::move(activity));
}

std::vector<UserActivity> SavedUserActivityRegistry::savedActivities() const {
    const std::lock_guard lock(m_mutex);
    return m_activities;
}

void SavedUserActivityRegistry::deleteSavedUserActivities(std::vector<std::string> identifiers,
                                                          std::function<void()> completion) {
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_activities, [&identifiers](const UserActivity &activity) {
            return std::ranges::find(identifiers, activity.persistentIdentifier) !=
                   identifiers.end();
        });
    }
    if (!completion) {
        return;
    }
    // The scheduler is looked up now rather than kept: the registry of the process outlives
    // the main loop's scheduler.
    ZerezozuCore::Scheduler &scheduler = m_scheduler ? *m_scheduler : ZerezozuCore::mainScheduler();
    scheduler.schedule(std::chrono::nanoseconds::zero(), std::move(completion));
}

} // namespace Platform::UserActivities
