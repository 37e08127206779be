#include "ZerezozuCore/SharedAppGroup.h"

#include "Platform/Defaults/StorageLocations.h"

namespace ZerezozuCore::SharedAppGroup {

// The defaults layer knows where this group's container is; both must name the same group.
static_assert(identifier == Platform::StorageLocations::appGroupIdentifier);

std::optional<Platform::UserDefaults> userDefaults() {
    return Platform::UserDefaults::suite(identifier);
}

} // namespace ZerezozuCore::SharedAppGroup
