#include "Zerezozu/Domain/Store/LiveZerezozuStoreCloudSync.h"

#include "Platform/PlatformInfo/PlatformInfo.h"

namespace {

bool systemHasSyncEngine() {
    return Platform::PlatformInfo::isAtLeast(17);
}

} // namespace

LiveZerezozuStoreCloudSync::LiveZerezozuStoreCloudSync(SyncManager &manager)
    : m_manager(&manager) {}

void LiveZerezozuStoreCloudSync::queueSavedRecordIDs(const ZerezozuStoreRecordIDs &recordIDs) {
    if (systemHasSyncEngine() && m_manager) {
        m_manager->queueSavedRecordIDs(recordIDs);
    }
}

void LiveZerezozuStoreCloudSync::queueDeletedRecordIDs(const ZerezozuStoreRecordIDs &recordIDs) {
    if (systemHasSyncEngine() && m_manager) {
        m_manager->queueDeletedRecordIDs(recordIDs);
    }
}
