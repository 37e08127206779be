#pragma once

#include "Zerezozu/Domain/Store/SyncManager.h"
#include "Zerezozu/Domain/Store/ZerezozuStorePorts.h"

#include <QPointer>

// The store's way to the cloud sync manager. On systems before 17, which have no sync engine,
// the ids are dropped; the manager itself skips them while sync is off. A manager that is gone
// drops them too.
class LiveZerezozuStoreCloudSync final : public ZerezozuStoreCloudSyncing {
public:
    explicit LiveZerezozuStoreCloudSync(SyncManager &manager);

    void queueSavedRecordIDs(const ZerezozuStoreRecordIDs &recordIDs) override;
    void queueDeletedRecordIDs(const ZerezozuStoreRecordIDs &recordIDs) override;

private:
    QPointer<SyncManager> m_manager;
};
