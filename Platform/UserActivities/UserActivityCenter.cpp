#include "Platform/UserActivities/UserActivityCenter.h"

#include "Platform/UserActivities/SavedUserActivityRegistry.h"

namespace Platform::UserActivities {

UserActivityCenter::~UserActivityCenter() = default;

std::shared_ptr<UserActivityCenter> UserActivityCenter::shared() {
    static const std::shared_ptr<UserActivityCenter> center =
        std::make_shared<SavedUserActivityRegistry>();
    return center;
}

} // namespace Platform::UserActivities
