#pragma once

#include "Platform/UserActivities/UserActivityCenter.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Platform::UserActivities {

// Stands in for the saved user activities in tests: keeps what is saved, records every deletion
// request, and holds the completions until the test calls completeDeletions(), so a test decides
// when "the system" calls back.
class RecordingUserActivityCenter final : public UserActivityCenter {
public:
    void save(UserActivity activity) override;
    std::vector<UserActivity> savedActivities() const override;
    void deleteSavedUserActivities(std::vector<std::string> identifiers,
                                   std::function<void()> completion) override;

    // The identifier lists of the deletion requests, in the order they came.
    const std::vector<std::vector<std::string>> &deletionRequests() const { return m_requests; }

    // Runs the completions held so far, oldest first; returns how many ran.
    std::size_t completeDeletions();

private:
    std::vector<UserActivity> m_activities;
    std::vector<std::vector<std::string>> m_requests;
    std::vector<std::function<void()>> m_completions;
};

} // namespace Platform::UserActivities
