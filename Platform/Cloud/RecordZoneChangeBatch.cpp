#include "Platform/Cloud/RecordZoneChangeBatch.h"

#include <unordered_set>
#include <utility>

namespace Platform::Cloud {

SendChangesScope SendChangesScope::zoneIDs(std::set<RecordZoneID> zoneIDs) {
    SendChangesScope scope;
    scope.m_zoneIDs = std::move(zoneIDs);
    return scope;
}

SendChangesScope SendChangesScope::recordIDs(std::set<RecordID> recordIDs) {
    SendChangesScope scope;
    scope.m_recordIDs = std::move(recordIDs);
    return scope;
}

void SendChangesScope::exclude(const RecordID &recordID) {
    using Excluded = std::unordered_set<RecordID, RecordIDHash>;
    if (!m_excluded) {
        m_excluded = std::make_shared<Excluded>();
    } else if (m_excluded.use_count() > 1) {
        if (m_excluded->contains(recordID)) {
            return;
        }
        m_excluded = std::make_shared<Excluded>(*m_excluded); // another copy keeps what it saw
    }
    m_excluded->insert(recordID);
}

bool SendChangesScope::contains(const RecordID &recordID) const {
    if (m_excluded && m_excluded->contains(recordID)) {
        return false;
    }
    if (m_zoneIDs && !m_zoneIDs->contains(recordID.zoneID)) {
        return false;
    }
    if (m_recordIDs && !m_recordIDs->contains(recordID)) {
        return false;
    }
    return true;
}

bool RecordZoneChangeBatch::take(
    const PendingRecordZoneChange &change,
    const std::function<std::optional<Record>(const RecordID &)> &recordProvider) {
    if (change.kind == PendingRecordZoneChange::Kind::deleteRecord) {
        recordIDsToDelete.push_back(change.recordID);
        return true;
    }
    if (std::optional<Record> record = recordProvider(change.recordID)) {
        recordsToSave.push_back(std::move(*record));
        return true;
    }
    return false;
}

QCoro::Task<std::optional<RecordZoneChangeBatch>>
RecordZoneChangeBatch::make(std::vector<PendingRecordZoneChange> pendingChanges,
                            std::function<std::optional<Record>(const RecordID &)> recordProvider) {
    RecordZoneChangeBatch batch;
    for (const PendingRecordZoneChange &change : pendingChanges) {
        // Saves left out do not count against the size.
        if (batch.recordsToSave.size() + batch.recordIDsToDelete.size() == maximumSize) {
            break;
        }
        batch.take(change, recordProvider);
    }
    if (batch.recordsToSave.empty() && batch.recordIDsToDelete.empty()) {
        co_return std::nullopt;
    }
    co_return batch;
}

QCoro::Task<std::optional<RecordZoneChangeBatch>>
RecordZoneChangeBatch::make(const SyncEngineState &state, const SendChangesScope &scope,
                            std::function<std::optional<Record>(const RecordID &)> recordProvider) {
    RecordZoneChangeBatch batch;
    // The changes looked at already: a save left out stays pending when its provider keeps it.
    std::unordered_set<RecordID, RecordIDHash> considered;
    for (;;) {
        const std::size_t room =
            maximumSize - batch.recordsToSave.size() - batch.recordIDsToDelete.size();
        if (room == 0) {
            break;
        }
        const std::vector<PendingRecordZoneChange> pending = state.firstPendingRecordZoneChanges(
            room, [&scope, &considered](const RecordID &recordID) {
                return !considered.contains(recordID) && scope.contains(recordID);
            });
        for (const PendingRecordZoneChange &change : pending) {
            considered.insert(change.recordID);
            // Read first: the provider may take the change out.
            const std::optional<std::uint64_t> generation = state.generation(change.recordID);
            if (batch.take(change, recordProvider) && generation) {
                batch.takenGenerations.emplace(change.recordID, *generation);
            }
        }
        if (pending.size() < room) {
            break; // nothing more is pending in the scope
        }
    }
    if (batch.recordsToSave.empty() && batch.recordIDsToDelete.empty()) {
        co_return std::nullopt;
    }
    co_return batch;
}

QCoro::Task<std::optional<RecordZoneChangeBatch>>
RecordZoneChangeBatch::next(SyncEngineState &state, const SendChangesScope &scope,
                            std::function<Lookup(const RecordID &)> lookUp) {
    // Named, not a temporary: g++ 12 destroys a temporary argument of an awaited coroutine too
    // early.
    std::function<std::optional<Record>(const RecordID &)> recordProvider =
        [&state, lookUp = std::move(lookUp)](const RecordID &recordID) -> std::optional<Record> {
        Lookup found = lookUp(recordID);
        if (found.gone) {
            state.remove({PendingRecordZoneChange::saveRecord(recordID)});
        }
        return std::move(found.record);
    };
    co_return co_await make(state, scope, std::move(recordProvider));
}

} // namespace Platform::Cloud
