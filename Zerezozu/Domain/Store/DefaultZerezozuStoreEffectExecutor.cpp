#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"

#include <utility>
#include <variant>

DefaultZerezozuStoreEffectExecutor::DefaultZerezozuStoreEffectExecutor(Dependencies dependencies)
    : m_dependencies(std::move(dependencies)) {}

void DefaultZerezozuStoreEffectExecutor::execute(const std::vector<ZerezozuStoreEffect> &effects,
                                                 const SharedUserData &userData,
                                                 ZerezozuStoreEffectTarget &store) {
    struct Run {
        const Dependencies &dependencies;
        const SharedUserData &userData;
        ZerezozuStoreEffectTarget &store;

        void operator()(const ZerezozuStoreEffect::SyncSavedRecordIDs &effect) const {
            if (dependencies.cloudSync) {
                dependencies.cloudSync->queueSavedRecordIDs(effect.recordIDs);
            }
        }
        void operator()(const ZerezozuStoreEffect::SyncDeletedRecordIDs &effect) const {
            if (dependencies.cloudSync) {
                dependencies.cloudSync->queueDeletedRecordIDs(effect.recordIDs);
            }
        }
        void operator()(const ZerezozuStoreEffect::DeleteUserActivity &effect) const {
            if (dependencies.userActivityDeleter) {
                dependencies.userActivityDeleter->deleteUserActivities(effect.zerezozuID);
            }
        }
        void operator()(const ZerezozuStoreEffect::UserDataChanged &) const {
            store.publish(userData);
            if (dependencies.watchSync && userData) {
                dependencies.watchSync->update(userData);
            }
        }
    };
    const Run run{m_dependencies, userData, store};
    bool changed = false;
    for (const ZerezozuStoreEffect &effect : effects) {
        std::visit(run, effect.value());
        changed =
            changed || std::holds_alternative<ZerezozuStoreEffect::UserDataChanged>(effect.value());
    }
    // Written after the changes were queued for sync: what sync keeps of them is then on disk
    // no later than the store file that holds them.
    if (changed) {
        store.persist(userData);
    }
}
