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

namespace {

bool isAllTag(std::string_view id) {
    return id == Tag::allID;
}

// The models one batch has made so far, by id, so that a later record of the same id sees
// them; and the order they are handed to the reducer in.
template<class Model>
class Working {
public:
    Model *find(const std::string &id) {
        const auto found = m_models.find(id);
        return found == m_models.end() ? nullptr : &found->second;
    }
    void put(Model model) {
        const std::string id = model.id();
        if (m_models.insert_or_assign(id, std::move(model)).second) {
            m_order.push_back(id);
        }
    }
    // Each model once, at the place of its id's first record, as it ended.
    std::vector<Model> take() {
        std::vector<Model> models;
        models.reserve(m_order.size());
        for (const std::string &id : m_order) {
            models.push_back(std::move(m_models.at(id)));
        }
        return models;
    }
    bool empty() const { return m_models.empty(); }

private:
    std::unordered_map<std::string, Model> m_models;
    std::vector<std::string> m_order;
};

} // namespace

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

std::vector<RecordID> ZerezozuStore::apply(const CloudChanges &changes) {
    const bool onlyClears = changes.records.empty() && changes.deletedRecordIDs.empty() &&
                            !changes.clearedRecords.empty();
    if (!onlyClears) {
        Log::info("sync_from_cloud: " + std::to_string(changes.records.size()) + " saves, " +
                  std::to_string(changes.deletedRecordIDs.size()) + " deletions");
    }
    const std::unordered_set<std::string> deletedTags(changes.deletedTagIDs.begin(),
                                                      changes.deletedTagIDs.end());
    Working<Zerezozu> decisions;
    Working<Tag> tags;
    std::vector<std::string> resent;
    const auto current = [](auto &working, const std::string &id,
                            auto lookUp) -> std::optional<std::decay_t<decltype(*lookUp(id))>> {
        if (auto *made = working.find(id)) {
            return *made;
        }
        if (const auto *stored = lookUp(id)) {
            return *stored;
        }
        return std::nullopt;
    };
    const auto decisionNamed = [this](const std::string &id) { return indexedZerezozu(id); };
    const auto tagNamed = [this](const std::string &id) { return indexedTag(id); };
    // The record applied to the model it names, by the server-record rule; a new model from
    // it when there is none and it was fetched; none when it was sent and the model is gone.
    const auto merged = [&changes, &current]<class Model>(Working<Model> &working,
                                                          const Record &record, auto lookUp) {
        std::optional<Model> model = current(working, record.recordID().recordName, lookUp);
        if (model) {
            Syncable<Model>::update(*model, record);
        } else if (changes.origin == RecordOrigin::fetched) {
            model = Syncable<Model>::fromRecord(record);
        }
        return model;
    };

    for (const Record &record : changes.records) {
        const std::string &id = record.recordID().recordName;
        if (record.recordType() == Syncable<Zerezozu>::recordType) {
            std::optional<Zerezozu> model = merged(decisions, record, decisionNamed);
            if (!model) {
                continue;
            }
            // A tag deleted here or heard deleted is not brought back by a decision that
            // still names it; the decision goes back without it.
            bool dropped = false;
            for (const std::string &tag : model->tags().value_or(std::vector<std::string>())) {
                if (deletedTags.contains(tag)) {
                    model->removeTag(tag);
                    dropped = true;
                }
            }
            if (dropped) {
                resent.push_back(id);
            }
            decisions.put(std::move(*model));
        } else if (record.recordType() == Syncable<Tag>::recordType) {
            if (isAllTag(id)) {
                // The pseudo-tag of the list filter is never one of the user's tags.
                Log::warn("Ignoring a cloud tag record that names the \"all\" tag");
                continue;
            }
            if (std::optional<Tag> model = merged(tags, record, tagNamed)) {
                tags.put(std::move(*model));
            }
        }
    }
    for (const Record &record : changes.clearedRecords) {
        const std::string &id = record.recordID().recordName;
        if (record.recordType() == Syncable<Zerezozu>::recordType) {
            if (std::optional<Zerezozu> model = current(decisions, id, decisionNamed)) {
                model->setRecordData(std::nullopt);
                decisions.put(std::move(*model));
            }
        } else if (record.recordType() == Syncable<Tag>::recordType && !isAllTag(id)) {
            if (std::optional<Tag> model = current(tags, id, tagNamed)) {
                model->setRecordData(std::nullopt);
                tags.put(std::move(*model));
            }
        }
    }

    // The deletions; a tag's deletion strips it from the decisions that carry it, here and,
    // through sending them again, in the account.
    std::vector<std::string> removed;
    std::unordered_set<std::string> removedTags;
    std::unordered_set<std::string> removedDecisions;
    for (const RecordID &recordID : changes.deletedRecordIDs) {
        const std::string &id = recordID.recordName;
        removed.push_back(id);
        if (!isAllTag(id) && (tags.find(id) || indexedTag(id))) {
            removedTags.insert(id);
        }
        removedDecisions.insert(id);
    }
    std::vector<Tag> savedTags = tags.take();
    std::vector<Zerezozu> savedDecisions = decisions.take();
    if (!removedTags.empty()) {
        std::unordered_set<std::string> inBatch;
        const auto carriesRemovedTag = [&removedTags](const Zerezozu &zerezozu) {
            const auto &ids = zerezozu.tags();
            return ids && std::any_of(ids->begin(), ids->end(), [&removedTags](const auto &tag) {
                       return removedTags.contains(tag);
                   });
        };
        for (const Zerezozu &zerezozu : savedDecisions) {
            inBatch.insert(zerezozu.id());
            if (carriesRemovedTag(zerezozu)) {
                resent.push_back(zerezozu.id());
            }
        }
        for (const Zerezozu &zerezozu : m_internalUserData->zerezozuList()) {
            if (!inBatch.contains(zerezozu.id()) && carriesRemovedTag(zerezozu)) {
                resent.push_back(zerezozu.id());
            }
        }
    }
    for (const std::string &id : removedTags) {
        m_removedTagIDs.push_back(id);
    }

    if (!savedDecisions.empty() || !savedTags.empty() || !removed.empty()) {
        std::vector<std::string> tagIDs;
        for (const Tag &tag : savedTags) {
            tagIDs.push_back(tag.id());
        }
        try {
            for (const ZerezozuStoreReducerOutput::Refusal &refusal : reduceAndRun(
                     ZerezozuStoreAction::applySyncChanges(
                         std::move(savedDecisions), std::move(savedTags), std::move(removed)),
                     Source::sync)) {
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
            return {};
        }
        for (const std::string &id : tagIDs) {
            Log::info("Saved tag: " + id);
        }
    }

    // Those still here, each once.
    std::vector<RecordID> toSend;
    std::unordered_set<std::string> listed;
    for (const std::string &id : resent) {
        if (!removedDecisions.contains(id) && listed.insert(id).second && indexedZerezozu(id)) {
            toSend.push_back(SyncableRecords::recordID(id));
        }
    }
    return toSend;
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
