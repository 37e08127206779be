// The store's side of cloud sync: what LocalStore asks of it.
#include "Zerezozu/Store/Syncable.h"
#include "Zerezozu/Store/ZerezozuStore.h"
#include "Zerezozu/Utilities/Log.h"
#include "ZerezozuCore/LexoRankError.h"

#include <string>

using Platform::Cloud::Record;
using Platform::Cloud::RecordID;
using ZerezozuCore::Tag;
using ZerezozuCore::Zerezozu;
using Source = ZerezozuStoreActionSource;

namespace {

bool isAllTag(std::string_view id) {
    return id == Tag::allID;
}

} // namespace

// Lists decisions first, then tags, in the order the user data gives them.
std::vector<RecordID> ZerezozuStore::allRecordIDs() const {
    std::vector<RecordID> ids;
    for (const Zerezozu &zerezozu :
         m_internalUserData->decisions(std::nullopt, std::nullopt, std::nullopt)) {
        ids.push_back(recordIDOf(zerezozu));
    }
    for (const Tag &tag : m_internalUserData->tags()) {
        ids.push_back(recordIDOf(tag));
    }
    return ids;
}

// Looks up by record name alone, among decisions first and then tags, so a decision wins if both
// share a name. The result is empty when neither has it.
std::optional<Record> ZerezozuStore::record(const RecordID &recordID) const {
    const std::string &id = recordID.recordName;
    if (const std::optional<Zerezozu> zerezozu = m_internalUserData->zerezozu(id)) {
        return makeRecord(*zerezozu);
    }
    for (const Tag &tag : m_internalUserData->tags()) {
        if (tag.id() == id) {
            return makeRecord(tag);
        }
    }
    return std::nullopt;
}

// Applies saves first and deletions after them, so a record named in both lists ends up removed. A
// record with a local counterpart updates it whatever the origin. One without is created only when
// it was fetched; with another origin it is dropped, so it cannot bring back something that is
// gone locally. Record types other than the two handled here are ignored.
void ZerezozuStore::applyCloudChanges(const std::vector<Record> &records,
                                      const std::vector<RecordID> &deletedRecordIDs,
                                      RecordOrigin origin) {
    Log::info("sync_from_cloud: " + std::to_string(records.size()) + " saves, " +
              std::to_string(deletedRecordIDs.size()) + " deletions");
    for (const Record &record : records) {
        const std::string &id = record.recordID().recordName;
        if (record.recordType() == Syncable<Zerezozu>::recordType) {
            if (std::optional<Zerezozu> local = m_internalUserData->zerezozu(id)) {
                // Updates the local decision from the record instead of building a new one, which
                // happens only for an unknown id.
                Syncable<Zerezozu>::update(*local, record);
                save(*local, true);
            } else if (origin == RecordOrigin::fetched) {
                save(Syncable<Zerezozu>::fromRecord(record), true);
            }
        } else if (record.recordType() == Syncable<Tag>::recordType) {
            if (isAllTag(id)) {
                // The pseudo-tag of the list filter is never one of the user's tags.
                Log::warn("Ignoring a cloud tag record that names the \"all\" tag");
                continue;
            }
            if (std::optional<Tag> local = m_internalUserData->tag(id)) {
                Syncable<Tag>::update(*local, record);
                saveTag(*local, true);
            } else if (origin == RecordOrigin::fetched) {
                saveTag(Syncable<Tag>::fromRecord(record), true);
            }
        }
    }
    // A deletion brings only an id and no record type, so it is tried as a decision and as a tag.
    // Each attempt has its own try block: a LexoRankError in one stops neither the other nor the
    // remaining deletions.
    for (const RecordID &recordID : deletedRecordIDs) {
        const std::string &id = recordID.recordName;
        try {
            // Checked first, so an id that is unknown here dispatches no action.
            if (m_internalUserData->zerezozu(id)) {
                dispatch(ZerezozuStoreAction::removeZerezozu(id), Source::sync);
            }
        } catch (const ZerezozuCore::LexoRankError &) {
        }
        try {
            // The "all" tag is left alone here as well, whatever the cloud says about its id.
            if (!isAllTag(id) && m_internalUserData->tag(id)) {
                dispatch(ZerezozuStoreAction::removeTag(id), Source::sync);
            }
        } catch (const ZerezozuCore::LexoRankError &) {
        }
    }
}

// Drops the stored record data of the given records but keeps the decisions and tags themselves.
// Records with no local counterpart are skipped and never created, and the "all" tag is passed
// over.
void ZerezozuStore::clearRecordData(const std::vector<Record> &records) {
    for (const Record &record : records) {
        const std::string &id = record.recordID().recordName;
        if (record.recordType() == Syncable<Zerezozu>::recordType) {
            if (std::optional<Zerezozu> local = m_internalUserData->zerezozu(id)) {
                local->setRecordData(std::nullopt);
                save(*local, true);
            }
        } else if (record.recordType() == Syncable<Tag>::recordType && !isAllTag(id)) {
            if (std::optional<Tag> local = m_internalUserData->tag(id)) {
                local->setRecordData(std::nullopt);
                saveTag(*local, true);
            }
        }
    }
}

// A single action covers the whole user data, where clearRecordData saves each named record on its
// own.
void ZerezozuStore::clearAllRecordData() {
    try {
        dispatch(ZerezozuStoreAction::clearAllRecordData(), Source::sync);
    } catch (const ZerezozuCore::LexoRankError &) {
    }
    Log::info("Cleared all record data (etags)");
}

// Dispatched with the sync source like the other changes here. Only a LexoRankError is absorbed;
// any other exception still reaches the caller.
void ZerezozuStore::clearUserData() {
    try {
        dispatch(ZerezozuStoreAction::clearUserData(), Source::sync);
    } catch (const ZerezozuCore::LexoRankError &) {
    }
}
