#pragma once

#include "Platform/UserActivities/UserActivity.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::UserActivities {

// The system's store of the app's saved user activities. Main thread only.
class UserActivityCenter {
public:
    UserActivityCenter() = default;
    UserActivityCenter(const UserActivityCenter &) = delete;
    UserActivityCenter &operator=(const UserActivityCenter &) = delete;
    virtual ~UserActivityCenter();

    // Keeps an activity the app made current, beside any others with the same identifier.
    virtual void save(UserActivity activity) = 0;

    // Every saved activity, oldest first.
    virtual std::vector<UserActivity> savedActivities() const = 0;

    // Deletes every saved activity whose persistent identifier is one of `identifiers`, then
    // calls `completion` once, later (never before returning). Identifiers that name nothing
    // are no failure; the completion carries no error.
    virtual void deleteSavedUserActivities(std::vector<std::string> identifiers,
                                           std::function<void()> completion) = 0;

    // The activities of this process: the centre installed in its ServiceSlot (the app
    // container's), else the live one.
    static std::shared_ptr<UserActivityCenter> shared();
    // A SavedUserActivityRegistry on the main scheduler, made on first use.
    static std::shared_ptr<UserActivityCenter> live();
};

} // namespace Platform::UserActivities
