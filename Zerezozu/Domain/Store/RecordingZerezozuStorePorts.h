#pragma once

#include "Zerezozu/Domain/Store/ZerezozuStorePorts.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Stands in for every outside system of the store in tests, and for the store itself as the
// executor's target: it keeps each call, in the order the calls came, across all of them, so
// a test can check the order of publish, watch push, persist, sync queueing and the rest.
class RecordingZerezozuStorePorts final : public ZerezozuStoreCloudSyncing,
                                          public ZerezozuStoreWatchSyncing,
                                          public ZerezozuStoreUserActivityDeleting,
                                          public ZerezozuStoreWidgetReloading,
                                          public ZerezozuStoreEffectTarget {
public:
    struct Call {
        enum class Kind {
            publish,
            watchUpdate,
            persist,
            queueSavedRecordIDs,
            queueDeletedRecordIDs,
            deleteUserActivities,
            reloadAllTimelines,
        };
        Kind kind = Kind::publish;
        ZerezozuStoreRecordIDs recordIDs{}; // the queueing calls
        std::string zerezozuID{};           // deleteUserActivities
        SharedUserData userData{};          // publish, watchUpdate, persist

        // "publish", "watch", "persist", "queueSaved [A, B]", "queueDeleted [A]",
        // "deleteUserActivities A", "reloadAllTimelines".
        std::string description() const;
    };

    // The executor's adapters, all of them this recorder.
    static ZerezozuStoreEffectDependencies
    dependencies(const std::shared_ptr<RecordingZerezozuStorePorts> &recorder);

    void queueSavedRecordIDs(const ZerezozuStoreRecordIDs &recordIDs) override;
    void queueDeletedRecordIDs(const ZerezozuStoreRecordIDs &recordIDs) override;
    void update(const SharedUserData &userData) override;
    void deleteUserActivities(const std::string &zerezozuID) override;
    void reloadAllTimelines() override;
    void publish(const SharedUserData &userData) override;
    void persist(const SharedUserData &userData) override;

    std::vector<Call> calls() const;
    std::vector<std::string> descriptions() const;
    void clear();

private:
    void record(Call call);

    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
};
