#include "Platform/UserActivities/UserActivityCenter.h"

#include "Platform/UserActivities/SavedUserActivityRegistry.h"
#include "ZerezozuCore/ServiceSlot.h"

namespace Platform::UserActivities {

UserActivityCenter::~UserActivityCenter() = default;

std::shared_ptr<UserActivityCenter> UserActivityCenter::live() {
    static const std::shared_ptr<UserActivityCenter> center =
        std::make_shared<SavedUserActivityRegistry>();
    return center;
}

std::shared_ptr<UserActivityCenter> UserActivityCenter::shared() {
    return ZerezozuCore::ServiceSlot<UserActivityCenter>::installedOr(&live);
}

} // namespace Platform::UserActivities
