#include "Zerezozu/Domain/Store/CloudChangesMerge.h"

#include "Platform/Cloud/SystemFields.h"
#include "Zerezozu/Domain/Store/Syncable.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

using Platform::Cloud::Record;
using Platform::Cloud::RecordID;
using ZerezozuCore::Tag;
using ZerezozuCore::Zerezozu;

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

private:
    std::unordered_map<std::string, Model> m_models;
    std::vector<std::string> m_order;
};

// One merge under way.
class Merging {
public:
    Merging(const ZerezozuCore::UserData &data, const CloudChangesMerge::Lookup &lookup,
            const LocalStore::CloudChanges &changes)
        : m_data(data)
        , m_lookup(lookup)
        , m_changes(changes)
        , m_deletedTags(changes.deletedTagIDs.begin(), changes.deletedTagIDs.end()) {}

    CloudChangesMerge run() {
        applyTagRecords();
        applyDecisionRecords();
        clearRecords();
        collectDeletions();
        return finish();
    }

private:
    // The store's model of the id, as it was before this batch.
    template<class Model>
    const Model *stored(const std::string &id) const {
        if constexpr (std::is_same_v<Model, Zerezozu>) {
            return m_lookup.decision(id);
        } else {
            return m_lookup.tag(id);
        }
    }

    template<class Model>
    std::optional<Model> current(Working<Model> &working, const std::string &id) {
        if (Model *made = working.find(id)) {
            return *made;
        }
        const Model *held = stored<Model>(id);
        return held ? std::optional<Model>(*held) : std::nullopt;
    }

    // Whether the store's model was last saved or fetched as this very version of the record
    // (the same change tag): it then holds all the record brings, and maybe edits made since.
    template<class Model>
    bool holdsVersion(Working<Model> &working, const Record &record) {
        const std::string &id = record.recordID().recordName;
        if (working.find(id)) {
            return false;
        }
        const Model *held = stored<Model>(id);
        if (!held || !held->recordData() || record.systemFields().empty()) {
            return false;
        }
        if (*held->recordData() == record.systemFields()) {
            return true;
        }
        const auto fields = Platform::Cloud::SystemFields::unarchived(*held->recordData());
        const std::optional<std::string> tag = Platform::Cloud::changeTagOf(record);
        return fields && tag && fields->changeTag == *tag;
    }

    // The record applied to the model it names, by the server-record rule; a new model from it
    // when there is none and it was fetched; none when it was sent and the model is gone, or
    // when it was fetched and the model has that version already (a device fetching back what
    // it sent itself changes nothing).
    template<class Model>
    std::optional<Model> merged(Working<Model> &working, const Record &record) {
        if (m_changes.origin == LocalStore::RecordOrigin::fetched &&
            holdsVersion(working, record)) {
            return std::nullopt;
        }
        std::optional<Model> model = current(working, record.recordID().recordName);
        if (model) {
            Syncable<Model>::update(*model, record);
        } else if (m_changes.origin == LocalStore::RecordOrigin::fetched) {
            model = Syncable<Model>::fromRecord(record);
        }
        return model;
    }

    // Tags first: a decision of the same batch that names a tag coming back keeps it.
    void applyTagRecords() {
        for (const Record &record : m_changes.records) {
            if (record.recordType() != Syncable<Tag>::recordType) {
                continue;
            }
            if (isAllTag(record.recordID().recordName)) {
                // The pseudo-tag of the list filter is never one of the user's tags.
                Log::warn("Ignoring a cloud tag record that names the \"all\" tag");
                continue;
            }
            if (std::optional<Tag> model = merged(m_tags, record)) {
                m_tags.put(std::move(*model));
            }
        }
    }

    bool holdsTag(const std::string &id) { return m_tags.find(id) || m_lookup.tag(id); }

    void applyDecisionRecords() {
        for (const Record &record : m_changes.records) {
            if (record.recordType() != Syncable<Zerezozu>::recordType) {
                continue;
            }
            std::optional<Zerezozu> model = merged(m_decisions, record);
            if (!model) {
                continue;
            }
            // A tag deleted here or heard deleted is not brought back by a decision that still
            // names it, unless the tag itself is back; the decision goes back without it.
            bool dropped = false;
            for (const std::string &tag : model->tags().value_or(std::vector<std::string>())) {
                if (m_deletedTags.contains(tag) && !holdsTag(tag)) {
                    model->removeTag(tag);
                    dropped = true;
                }
            }
            if (dropped) {
                m_resent.push_back(model->id());
            }
            m_decisions.put(std::move(*model));
        }
    }

    void clearRecords() {
        for (const Record &record : m_changes.clearedRecords) {
            const std::string &id = record.recordID().recordName;
            if (record.recordType() == Syncable<Zerezozu>::recordType) {
                if (std::optional<Zerezozu> model = current(m_decisions, id)) {
                    model->setRecordData(std::nullopt);
                    m_decisions.put(std::move(*model));
                }
            } else if (record.recordType() == Syncable<Tag>::recordType && !isAllTag(id)) {
                if (std::optional<Tag> model = current(m_tags, id)) {
                    model->setRecordData(std::nullopt);
                    m_tags.put(std::move(*model));
                }
            }
        }
    }

    void collectDeletions() {
        for (const RecordID &recordID : m_changes.deletedRecordIDs) {
            const std::string &id = recordID.recordName;
            m_removed.push_back(id);
            if (!isAllTag(id) && holdsTag(id) &&
                std::find(m_removedTags.begin(), m_removedTags.end(), id) == m_removedTags.end()) {
                m_removedTags.push_back(id);
            }
            m_removedDecisions.insert(id);
        }
    }

    // A tag's deletion strips it from the decisions that carry it, here and, through sending
    // them again, in the account.
    void resendDecisionsOfRemovedTags(const std::vector<Zerezozu> &saved) {
        if (m_removedTags.empty()) {
            return;
        }
        const std::unordered_set<std::string> removed(m_removedTags.begin(), m_removedTags.end());
        const auto carriesRemovedTag = [&removed](const Zerezozu &zerezozu) {
            const auto &ids = zerezozu.tags();
            return ids && std::any_of(ids->begin(), ids->end(), [&removed](const auto &tag) {
                       return removed.contains(tag);
                   });
        };
        std::unordered_set<std::string> inBatch;
        for (const Zerezozu &zerezozu : saved) {
            inBatch.insert(zerezozu.id());
            if (carriesRemovedTag(zerezozu)) {
                m_resent.push_back(zerezozu.id());
            }
        }
        for (const Zerezozu &zerezozu : m_data.zerezozuList()) {
            if (!inBatch.contains(zerezozu.id()) && carriesRemovedTag(zerezozu)) {
                m_resent.push_back(zerezozu.id());
            }
        }
    }

    CloudChangesMerge finish() {
        CloudChangesMerge merge;
        std::vector<Tag> savedTags = m_tags.take();
        std::vector<Zerezozu> savedDecisions = m_decisions.take();
        resendDecisionsOfRemovedTags(savedDecisions);
        std::unordered_set<std::string> saved;
        for (const Zerezozu &zerezozu : savedDecisions) {
            saved.insert(zerezozu.id());
        }
        std::unordered_set<std::string> listed;
        for (const std::string &id : m_resent) {
            if (!m_removedDecisions.contains(id) && listed.insert(id).second &&
                (saved.contains(id) || m_lookup.decision(id))) {
                merge.resend.push_back(SyncableRecords::recordID(id));
            }
        }
        for (const Tag &tag : savedTags) {
            merge.savedTagIDs.push_back(tag.id());
        }
        merge.removedTagIDs = std::move(m_removedTags);
        if (!savedDecisions.empty() || !savedTags.empty() || !m_removed.empty()) {
            merge.action = ZerezozuStoreAction::applySyncChanges(
                std::move(savedDecisions), std::move(savedTags), std::move(m_removed));
        }
        return merge;
    }

    const ZerezozuCore::UserData &m_data;
    const CloudChangesMerge::Lookup &m_lookup;
    const LocalStore::CloudChanges &m_changes;
    const std::unordered_set<std::string> m_deletedTags;
    Working<Zerezozu> m_decisions;
    Working<Tag> m_tags;
    std::vector<std::string> m_resent;
    std::vector<std::string> m_removed;
    std::vector<std::string> m_removedTags;
    std::unordered_set<std::string> m_removedDecisions;
};

} // namespace

CloudChangesMerge CloudChangesMerge::make(const ZerezozuCore::UserData &data, const Lookup &lookup,
                                          const LocalStore::CloudChanges &changes) {
    return Merging(data, lookup, changes).run();
}
