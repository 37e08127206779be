#pragma once

#include "Platform/UserActivities/UserActivityCenter.h"
#include "Zerezozu/Domain/Store/ZerezozuStorePorts.h"

#include <memory>
#include <string>

// Deletes the saved user activities of a removed decision: those whose persistent identifier is
// the decision's id. When the system calls back, it logs "User activity deleted: <id>", whether
// or not any activity was there.
class NSUserActivityZerezozuStoreDeleter final : public ZerezozuStoreUserActivityDeleting {
public:
    // None: the system's saved activities.
    explicit NSUserActivityZerezozuStoreDeleter(
        std::shared_ptr<Platform::UserActivities::UserActivityCenter> center = nullptr);

    void deleteUserActivities(const std::string &zerezozuID) override;

private:
    std::shared_ptr<Platform::UserActivities::UserActivityCenter> m_center;
};
