#include "Zerezozu/Domain/Store/NSUserActivityZerezozuStoreDeleter.h"

#include "Zerezozu/Domain/Utilities/Log.h"

#include <utility>

namespace {

// The line belongs with the store's effects, whose log readers look for it under that tag.
constexpr std::string_view deleterLog = "ZerezozuStoreEffectExecuting";

} // namespace

NSUserActivityZerezozuStoreDeleter::NSUserActivityZerezozuStoreDeleter(
    std::shared_ptr<Platform::UserActivities::UserActivityCenter> center)
    : m_center(center ? std::move(center)
                      : Platform::UserActivities::UserActivityCenter::shared()) {}

void NSUserActivityZerezozuStoreDeleter::deleteUserActivities(const std::string &zerezozuID) {
    m_center->deleteSavedUserActivities({zerezozuID}, [zerezozuID] {
        Log::info("User activity deleted: " + zerezozuID, deleterLog);
    });
}
