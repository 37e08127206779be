// The store's side of cloud sync: what LocalStore asks of it.
#include "Zerezozu/Domain/Store/Syncable.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "ZerezozuCore/LexoRankError.h"
#include "ZerezozuCore/SortType.h"

#include <QPointer>
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_map>
#include <unordered_set>

using Platform::Cloud::Record;
using Platform::Cloud::RecordID;
using ZerezozuCore::Tag;
using ZerezozuCore::Zerezozu;
using Source = ZerezozuStoreActionSource;

namespace {

template<class Map, class Model>
void indexFrom(Map &map, const std::vector<Model> &models, std::size_t first) {
    for (std::size_t i = first; i < models.size(); ++i) {
        map.try_emplace(models[i].id(), i);
    }
}

} // namespace

const ZerezozuStore::IDIndex &ZerezozuStore::idIndex() const {
    if (!m_idIndex || m_idIndex->of != m_internalUserData) {
        auto index = std::make_unique<IDIndex>();
        index->of = m_internalUserData;
        // The views point into the indexed state, which the index keeps alive and which never
        // changes.
        index->decisions.reserve(index->of->zerezozuList().size());
        indexFrom(index->decisions, index->of->zerezozuList(), 0);
        index->tags.reserve(index->of->tags().size());
        indexFrom(index->tags, index->of->tags(), 0);
        m_idIndex = std::move(index);
    }
    return *m_idIndex;
}

std::unique_ptr<ZerezozuStore::IDIndex>
ZerezozuStore::carriedForward(std::unique_ptr<IDIndex> index, const SharedUserData &next) {
    if (!index || !next) {
        return nullptr;
    }
    // An index not carried forward is let go of on the pool, as the state it was of.
    const auto dropped = [&index] {
        releaseInBackground(std::shared_ptr<const IDIndex>(std::move(index)));
        return nullptr;
    };
    const std::vector<Zerezozu> &before = index->of->zerezozuList();
    const std::vector<Zerezozu> &after = next->zerezozuList();
    if (after.size() < before.size()) {
        return dropped();
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (after[i].sharesFieldsWith(before[i])) {
            continue; // the view into the shared id stays good
        }
        if (after[i].id() != before[i].id()) {
            return dropped();
        }
        // A changed decision: its id now lives in the new copy. A repeated id's entry is the
        // first decision's, which stays as it is.
        auto node = index->decisions.extract(std::string_view(before[i].id()));
        if (node.empty()) {
            return dropped();
        }
        if (node.mapped() == i) {
            node.key() = after[i].id();
        }
        index->decisions.insert(std::move(node));
    }
    indexFrom(index->decisions, after, before.size());
    // Tags are copied whole by every change, and few: indexed anew.
    index->tags.clear();
    indexFrom(index->tags, next->tags(), 0);
    index->of = next;
    return index;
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

namespace {

std::vector<RecordID> recordIDsOf(const ZerezozuCore::UserData &data) {
    std::vector<RecordID> ids;
    ids.reserve(data.zerezozuList().size() + data.tags().size());
    for (const Zerezozu &zerezozu : data.zerezozuList()) {
        ids.push_back(recordIDOf(zerezozu));
    }
    for (const Tag &tag : data.tags()) {
        ids.push_back(recordIDOf(tag));
    }
    return ids;
}

} // namespace

std::vector<RecordID> ZerezozuStore::recordIDsInStoredOrder() const {
    return recordIDsOf(*m_internalUserData);
}

void ZerezozuStore::recordIDsInStoredOrderLater(std::function<void(std::vector<RecordID>)> then) {
    if (recordCount() < recordIDsLaterFrom) {
        then(recordIDsInStoredOrder());
        return;
    }
    // The state of now never changes: made on the pool, handed over on the main thread.
    QThreadPool::globalInstance()->start([data = m_internalUserData, then = std::move(then),
                                          scheduler = &scheduler(),
                                          alive = QPointer<ZerezozuStore>(this)]() mutable {
        auto handOver = [then = std::move(then), ids = recordIDsOf(*data), alive]() mutable {
            if (alive) {
                then(std::move(ids));
            }
        };
        scheduler->schedule(std::chrono::nanoseconds::zero(), std::move(handOver));
    });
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
