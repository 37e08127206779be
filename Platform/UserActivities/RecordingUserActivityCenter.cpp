#include "Platform/UserActivities/RecordingUserActivityCenter.h"

#include <algorithm>
#include <utility>

namespace Platform::UserActivities {

void RecordingUserActivityCenter::save(UserActivity activity) {
    m_activities.push_back(std::move(activity));
}

std::vector<UserActivity> RecordingUserActivityCenter::savedActivities() const {
    return m_activities;
}

void RecordingUserActivityCenter::deleteSavedUserActivities(std::vector<std::string> identifiers,
                                                            std::function<void()> completion) {
    std::erase_if(m_activities, [&identifiers](const UserActivity &activity) {
        return std::ranges::find(identifiers, activity.persistentIdentifier) != identifiers.end();
    });
    m_requests.push_back(std::move(identifiers));
    if (completion) {
        m_completions.push_back(std::move(completion));
    }
}

std::size_t RecordingUserActivityCenter::completeDeletions() {
    // Taken first: a completion may ask for another deletion.
    std::vector<std::function<void()>> completions = std::exchange(m_completions, {});
    for (const std::function<void()> &completion : completions) {
        completion();
    }
    return completions.size();
}

} // namespace Platform::UserActivities
