/*
 * Supplies the process-wide notification centre and reduces category lists to one entry per
 * identifier. The current centre comes from the ServiceSlot, with the lazily built desktop centre
 * passed along as the fallback.
 */
#include "Platform/Notifications/NotificationCenter.h"

#include "Platform/Notifications/DesktopNotificationCenter.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <algorithm>
#include <utility>

namespace Platform::Notifications {

NotificationCenter::~NotificationCenter() = default;

// Initialisation of the local static is thread-safe, so racing first calls still build a single
// centre.
std::shared_ptr<NotificationCenter> liveNotificationCenter() {
    // Never released: answers may still be on their way while the process ends, and the
    // centre's queue must outlive them.
    static const auto *const center =
        new std::shared_ptr<NotificationCenter>(std::make_shared<DesktopNotificationCenter>());
    return *center;
}

NotificationCenter &currentNotificationCenter() {
    return *ZerezozuCore::ServiceSlot<NotificationCenter>::installedOr(&liveNotificationCenter);
}

std::vector<NotificationCategory> uniqueCategories(std::vector<NotificationCategory> categories) {
    std::vector<NotificationCategory> unique;
    for (NotificationCategory &category : categories) {
        // A repeated identifier overwrites the kept entry in place: A1, B, A2 becomes A2, B.
        const auto known = std::find_if(unique.begin(), unique.end(), [&](const auto &kept) {
            return kept.identifier == category.identifier;
        });
        if (known == unique.end()) {
            unique.push_back(std::move(category));
        } else {
            *known = std::move(category);
        }
    }
    return unique;
}

} // namespace Platform::Notifications
