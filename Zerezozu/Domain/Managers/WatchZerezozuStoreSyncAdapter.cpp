/*
 * Reads the list order back from the manager's latest snapshot, so callers supply only user data.
 * The QPointer becomes null once the manager is destroyed.
 */
#include "Zerezozu/Domain/Managers/WatchZerezozuStoreSyncAdapter.h"

WatchZerezozuStoreSyncAdapter::WatchZerezozuStoreSyncAdapter(WatchZerezozuSyncManager &manager)
    : m_manager(&manager) {}

void WatchZerezozuStoreSyncAdapter::update(const SharedUserData &userData) {
    if (!m_manager) {
        return;
    }
    m_manager->update(ZerezozuCore::WatchZerezozuSyncSnapshot(
                          userData, m_manager->latestSnapshot().wheelSortBy()),
                      true);
}
