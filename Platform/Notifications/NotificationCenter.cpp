#include "Platform/Notifications/NotificationCenter.h"

#include "Platform/Notifications/DesktopNotificationCenter.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Platform::Notifications {

namespace {

struct CurrentCenter {
    std::mutex mutex;
    NotificationCenter *installed = nullptr;
};

CurrentCenter &currentCenter() {
    static CurrentCenter slot;
    return slot;
}

NotificationCenter &defaultCenter() {
    // Never released: answers may still be on their way while the process ends, and the
    // centre's queue must outlive them.
    static DesktopNotificationCenter *const center = new DesktopNotificationCenter();
    return *center;
}

} // namespace

NotificationCenter::~NotificationCenter() = default;

NotificationCenter &currentNotificationCenter() {
    {
        CurrentCenter &slot = currentCenter();
        const std::lock_guard lock(slot.mutex);
        if (slot.installed) {
            return *slot.installed;
        }
    }
    return defaultCenter();
}

NotificationCenter *setCurrentNotificationCenter(NotificationCenter *center) {
    CurrentCenter &slot = currentCenter();
    const std::lock_guard lock(slot.mutex);
    return std::exchange(slot.installed, center);
}

std::vector<NotificationCategory> uniqueCategories(std::vector<NotificationCategory> categories) {
    std::vector<NotificationCategory> unique;
    for (NotificationCategory &category : categories) {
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
