#pragma once

#include "Platform/UserActivities/UserActivityCenter.h"
#include "ZerezozuCore/Scheduler.h"

#include <mutex>

namespace Platform::UserActivities {

// The saved user activities of a desktop, which has no system-wide store for them: the app
// shell registers what it makes current, and they last as long as the process. A deletion takes
// effect at once; its completion runs as a task on the scheduler, the way the system calls back.
class SavedUserActivityRegistry final : public UserActivityCenter {
public:
    // Completions run on `scheduler`, or on the main scheduler of the moment when none is given.
    explicit SavedUserActivityRegistry(ZerezozuCore::Scheduler *scheduler = nullptr);

    void save(UserActivity activity) override;
    std::vector<UserActivity> savedActivities() const override;
    void deleteSavedUserActivities(std::vector<std::string> identifiers,
                                   std::function<void()> completion) override;

private:
    ZerezozuCore::Scheduler *m_scheduler;
    mutable std::mutex m_mutex;
    std::vector<UserActivity> m_activities;
};

} // namespace Platform::UserActivities
