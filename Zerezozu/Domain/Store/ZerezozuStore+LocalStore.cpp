// The store's side of cloud sync: what LocalStore asks of it.
#include "Zerezozu/Domain/Store/Syncable.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "ZerezozuCore/LexoRankError.h"
#include "ZerezozuCore/SortType.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

using Platform::Cloud::Record;
using Platform::Cloud::RecordID;
using ZerezozuCore::Tag;
using ZerezozuCore::Zerezozu;
using Source = ZerezozuStoreActionSource;

const ZerezozuStore::IDIndex &ZerezozuStore::idIndex() const {
    if (!m_idIndex || m_idIndex->of != m_internalUserData) {
        auto index = std::make_unique<IDIndex>();
        index->of = m_internalUserData;
        // The views point into the indexed state, which the index keeps alive and which never
        // changes.
        const std::vector<Zerezozu> &list = index->of->zerezozuList();
        index->decisions.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            index->decisions.try_emplace(list[i].id(), i);
        }
        const std::vector<Tag> &tags = index->of->tags();
        index->tags.reserve(tags.size());
        for (std::size_t i = 0; i < tags.size(); ++i) {
            index->tags.try_emplace(tags[i].id(), i);
        }
        m_idIndex = std::move(index);
    }
    return *m_idIndex;
}

const Zerezozu *ZerezozuStore::indexedZerezozu(std::string_view id) const {
    const IDIndex &index = idIndex();
    const auto found = index.decisions.find(id);
    return found == index.decisions.end() ? nullptr : &index.of->zerezozuList()[found->second];
}

const Tag *ZerezozuStore::indexedTag(std::string_view id) const {
    const IDIndex &index = idIndex();
    const auto found = index.tags.find(id);
    return found == index.tags.end() ? nullptr : &index.of->tags()[found->second];
}

std::vector<RecordID> ZerezozuStore::allRecordIDs() const {
    const std::vector<Zerezozu> &list = m_internalUserData->zerezozuList();
    std::vector<RecordID> ids;
    ids.reserve(list.size() + m_internalUserData->tags().size());
    // The user's own order, without copying the decisions.
    for (const std::size_t index : Zerezozu::sortedOrder(list, ZerezozuCore::SortType::custom())) {
        ids.push_back(recordIDOf(list[index]));
    }
    for (const Tag &tag : m_internalUserData->tags()) {
        ids.push_back(recordIDOf(tag));
    }
    return ids;
}

std::chrono::steady_clock::duration ZerezozuStore::lastWriteTime() const {
    return m_writer->lastJobTime();
}

std::size_t ZerezozuStore::recordCount() const {
    return m_internalUserData->zerezozuList().size() + m_internalUserData->tags().size();
}

std::optional<Record> ZerezozuStore::record(const RecordID &recordID) const {
    const std::string &id = recordID.recordName;
    if (const Zerezozu *zerezozu = indexedZerezozu(id)) {
        return makeRecord(*zerezozu);
    }
    if (const Tag *tag = indexedTag(id)) {
        return makeRecord(*tag);
    }
    return std::nullopt;
}

CloudChangesMerge ZerezozuStore::merge(const CloudChanges &changes) const {
    const bool onlyClears = changes.records.empty() && changes.deletedRecordIDs.empty() &&
                            !changes.clearedRecords.empty();
    if (!onlyClears) {
        Log::info("sync_from_cloud: " + std::to_string(changes.records.size()) + " saves, " +
                  std::to_string(changes.deletedRecordIDs.size()) + " deletions");
    }
    const CloudChangesMerge::Lookup lookup{
        .decision = [this](std::string_view id) { return indexedZerezozu(id); },
        .tag = [this](std::string_view id) { return indexedTag(id); },
    };
    return CloudChangesMerge::make(*m_internalUserData, lookup, changes);
}

void ZerezozuStore::install(CloudChangesMerge merged) {
    m_removedTagIDs.insert(m_removedTagIDs.end(), merged.removedTagIDs.begin(),
                           merged.removedTagIDs.end());
    if (!merged.action) {
        return;
    }
    std::vector<std::string> tagIDs = std::move(merged.savedTagIDs);
    try {
        for (const ZerezozuStoreReducerOutput::Refusal &refusal :
             reduceAndRun(*merged.action, Source::sync)) {
            try {
                std::rethrow_exception(refusal.error);
            } catch (const std::exception &error) {
                Log::error(refusal.kind == ZerezozuStoreReducerOutput::Refusal::Kind::tag
                               ? "Failed to save tag"
                               : "Failed to save decision",
                           &error);
            }
            std::erase(tagIDs, refusal.id);
        }
    } catch (const ZerezozuCore::LexoRankError &error) {
        Log::error("Failed to save decision", &error);
        return;
    }
    for (const std::string &id : tagIDs) {
        Log::info("Saved tag: " + id);
    }
}

void ZerezozuStore::clearAllRecordData() {
    // A store that never synced (the first sign-in of a new user) has nothing to forget: it
    // is not rebuilt, saved and published again for that.
    const auto hasRecordData = [](const auto &model) { return model.recordData().has_value(); };
    const ZerezozuCore::UserData &data = *m_internalUserData;
    if (std::any_of(data.zerezozuList().begin(), data.zerezozuList().end(), hasRecordData) ||
        std::any_of(data.tags().begin(), data.tags().end(), hasRecordData)) {
        try {
            dispatch(ZerezozuStoreAction::clearAllRecordData(), Source::sync);
        } catch (const ZerezozuCore::LexoRankError &) {
        }
    }
    Log::info("Cleared all record data (etags)");
}

void ZerezozuStore::clearUserData() {
    try {
        dispatch(ZerezozuStoreAction::clearUserData(), Source::sync);
    } catch (const ZerezozuCore::LexoRankError &) {
    }
}

std::vector<std::string> ZerezozuStore::takeRemovedTagIDs() {
    return std::exchange(m_removedTagIDs, {});
}

LocalStore::LoadOutcome ZerezozuStore::loadOutcome() const {
    return m_loadOutcome;
}
