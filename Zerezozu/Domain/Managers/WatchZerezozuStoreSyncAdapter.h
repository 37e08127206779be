#pragma once

#include "Zerezozu/Domain/Managers/WatchZerezozuSyncManager.h"
#include "Zerezozu/Domain/Store/ZerezozuStorePorts.h"

#include <QPointer>

// The store's way to the watch: each new user data goes out in the manager's latest snapshot
// with only the user data replaced (the list order stays), debounced, so a burst of changes
// reaches the watch once. A manager that is gone drops it.
class WatchZerezozuStoreSyncAdapter final : public ZerezozuStoreWatchSyncing {
public:
    explicit WatchZerezozuStoreSyncAdapter(WatchZerezozuSyncManager &manager);

    void update(const SharedUserData &userData) override;

private:
    QPointer<WatchZerezozuSyncManager> m_manager;
};
