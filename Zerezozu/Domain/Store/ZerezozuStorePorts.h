#pragma once

#include "Platform/Cloud/RecordID.h"
#include "ZerezozuCore/UserData.h"

#include <memory>
#include <string>
#include <vector>

// The outside systems that a change of the user data reaches, each behind one small interface
// so that the store and its effect executor know only these. The live adapters belong to the
// services that stand behind them and are wired by the app container:
//  - ZerezozuStoreCloudSyncing stands for the cloud sync manager (SyncManager): it queues the
//    ids of records saved or deleted locally; it does nothing but log while sync is off.
//  - ZerezozuStoreWatchSyncing stands for the watch sync manager: it builds a new watch
//    snapshot from its latest one with only the user data replaced and sends it, debounced.
//  - ZerezozuStoreUserActivityDeleting stands for the saved user activities: it deletes those
//    whose persistent identifier is a removed decision's id.
//  - ZerezozuStoreWidgetReloading stands for the home-screen widgets: after each successful
//    write of the store file it asks every widget timeline to reload.
// Publishing the new user data and writing the store file with its app-group copy are the
// store's own work (ZerezozuStoreEffectTarget, which the store implements). Every operation is
// called on the main thread and returns without waiting for what it starts.

// The cloud record ids of decisions and tags: record name = the item's id, in the user's
// "Zerezozu" zone.
using ZerezozuStoreRecordIDs = std::vector<Platform::Cloud::RecordID>;

class ZerezozuStoreCloudSyncing {
public:
    virtual ~ZerezozuStoreCloudSyncing() = default;
    virtual void queueSavedRecordIDs(const ZerezozuStoreRecordIDs &recordIDs) = 0;
    virtual void queueDeletedRecordIDs(const ZerezozuStoreRecordIDs &recordIDs) = 0;
};

// One installed state of the user data. Shared and never changed, so publishing it, handing it
// to the background writer and keeping it as the working copy cost no copy of the lists.
using SharedUserData = std::shared_ptr<const ZerezozuCore::UserData>;

class ZerezozuStoreWatchSyncing {
public:
    virtual ~ZerezozuStoreWatchSyncing() = default;
    // The snapshot shares the store's data: nothing of a large store is copied for the watch.
    virtual void update(const SharedUserData &userData) = 0;
};

class ZerezozuStoreUserActivityDeleting {
public:
    virtual ~ZerezozuStoreUserActivityDeleting() = default;
    virtual void deleteUserActivities(const std::string &zerezozuID) = 0;
};

class ZerezozuStoreWidgetReloading {
public:
    virtual ~ZerezozuStoreWidgetReloading() = default;
    virtual void reloadAllTimelines() = 0;
};

// What the executor acts on for `userDataChanged`: the store that dispatched.
class ZerezozuStoreEffectTarget {
public:
    virtual ~ZerezozuStoreEffectTarget() = default;
    // Installs the value that screens observe; observers hear of it.
    virtual void publish(const SharedUserData &userData) = 0;
    // Starts the background write of the store file and its app-group copy; returns at once.
    virtual void persist(const SharedUserData &userData) = 0;
};

// The adapters the effect executor runs effects through. Shared so that the executor stays a
// copyable value and the container may hand the same adapter to others.
struct ZerezozuStoreEffectDependencies {
    std::shared_ptr<ZerezozuStoreWatchSyncing> watchSync{};
    std::shared_ptr<ZerezozuStoreCloudSyncing> cloudSync{};
    std::shared_ptr<ZerezozuStoreUserActivityDeleting> userActivityDeleter{};
};
