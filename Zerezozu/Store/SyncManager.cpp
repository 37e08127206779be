#include "Zerezozu/Store/SyncManager.h"

#include "Zerezozu/Store/ZerezozuStore.h"
#include "Zerezozu/Utilities/Log.h"

#include <utility>

using ZerezozuCore::Date;

SyncManager::SyncStatus SyncManager::SyncStatus::success(Date date) {
    SyncStatus status(Kind::success);
    status.m_date = date;
    return status;
}

SyncManager::SyncStatus SyncManager::SyncStatus::failed(std::exception_ptr error) {
    SyncStatus status(Kind::failed);
    status.m_error = error;
    // Described once, here: the printed form is wanted on every status change.
    try {
        if (error) {
            std::rethrow_exception(error);
        }
        status.m_errorDescription = Log::describe(nullptr);
    } catch (const std::exception &exception) {
        status.m_errorDescription = Log::describe(&exception);
    } catch (...) {
        status.m_errorDescription = Log::describe(nullptr);
    }
    return status;
}

std::string SyncManager::SyncStatus::description() const {
    switch (m_kind) {
    case Kind::idle:
        return "idle";
    case Kind::syncing:
        return "syncing";
    case Kind::success:
        return "success(" + (m_date ? m_date->description() : std::string()) + ")";
    case Kind::failed:
        return "failed(" + m_errorDescription + ")";
    }
    return "idle";
}

SyncManager::SyncStatus SyncManager::SyncStatus::combining(const SyncStatus &fetch,
                                                           const SyncStatus &send, Date now) {
    if (send.kind() == Kind::syncing) {
        return syncing();
    }
    if (fetch.kind() == Kind::idle && send.kind() == Kind::idle) {
        return idle();
    }
    if (fetch.kind() == Kind::syncing) {
        return syncing();
    }
    if (fetch.kind() == Kind::failed) {
        return fetch;
    }
    if (send.kind() == Kind::failed) {
        return send;
    }
    return success(now);
}

SyncManager::SyncManager(Platform::UserDefaults userDefaults, QObject *parent)
    : QObject(parent)
    , m_stateSerialization(std::string(stateSerializationKey), std::nullopt, userDefaults)
    , m_needsFullUpload(std::string(needsFullUploadKey), true, userDefaults)
    , m_lastSentRecordIDs(std::string(lastSentRecordIDsKey), {}, userDefaults) {}

SyncManager::~SyncManager() = default;

void SyncManager::setup(ZerezozuStore *localStore, bool isSyncEnabled) {
    Log::info(std::string("Setting up, isSyncEnabled: ") + (isSyncEnabled ? "true" : "false"));
    m_localStore = localStore;
    m_isSyncEnabled = isSyncEnabled;
    if (!isSyncEnabled) {
        return;
    }
    // The engine would be made here from the stored state. Without one the switch stays on in
    // the preference but nothing syncs; say so once rather than leave the user guessing.
    Log::info("No sync engine in this build: sync stays off for this launch");
}

bool SyncManager::isEnabled() const {
    // Sync needs the switch and an engine, and this build makes no engine.
    return false;
}

ZerezozuStore *SyncManager::localStore() const {
    return m_localStore.data();
}

// Without an engine there is nothing to queue into and nothing to fetch from: each request ends
// with its "disabled" line, and the ids are dropped, as they are whenever sync is off.
void SyncManager::queueSavedRecordIDs(const std::vector<Platform::Cloud::RecordID> &) {
    Log::info("Sync is disabled, skipping queue changes");
}

void SyncManager::queueDeletedRecordIDs(const std::vector<Platform::Cloud::RecordID> &) {
    Log::info("Sync is disabled, skipping queue deletions");
}

void SyncManager::sync() {
    Log::info("Sync is disabled, skipping sync");
}

void SyncManager::resetSyncState() {
    Log::info("Resetting sync manager");
    m_stateSerialization.set(std::nullopt);
    m_fetchStatus = SyncStatus::idle();
    updateSyncStatus();
    m_sendStatus = SyncStatus::idle();
    updateSyncStatus();
    m_needsFullUpload.set(true);
    Log::info("Marked to upload all data");
}

void SyncManager::updateSyncStatus() {
    setSyncStatus(SyncStatus::combining(m_fetchStatus, m_sendStatus, Date::now()));
}

void SyncManager::setSyncStatus(SyncStatus status) {
    m_syncStatus = std::move(status);
    Log::info("Sync status updated to " + m_syncStatus.description());
    emit syncStatusChanged();
}
