#pragma once

#include <string>

namespace Platform::UserActivities {

// One thing the user did in the app that the system may offer again, such as opening a
// decision. The persistent identifier names what the activity is about (a decision's id), so
// that everything saved about it can be deleted together.
struct UserActivity {
    std::string activityType;
    std::string persistentIdentifier;
    std::string title;

    friend bool operator==(const UserActivity &, const UserActivity &) = default;
};

} // namespace Platform::UserActivities
