/*
 * Computes the next user data and its effects for one action, leaving the state it was given
 * untouched. reduce() visits the action with Rules, whose call operators copy the lists they
 * change, edit the copies and mostly join them again through rebuilt() and changed(). An action
 * whose target is not found goes through unchanged(), which returns the state with no effects.
 * stamp() and savedEffects() hold back dates and uploads when the source is sync. Places in the
 * user's order come from rankBefore(), which works on rank order, not on list order.
 */
#include "Zerezozu/Domain/Store/ZerezozuStoreReducer.h"

#include "ZerezozuCore/LexoRank.h"
#include "ZerezozuCore/LexoRankError.h"
#include "ZerezozuCore/RankOrder.h"
#include "ZerezozuCore/SortType.h"
#include "ZerezozuCore/StableSort.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

using ZerezozuCore::Date;
using ZerezozuCore::LexoBucket;
using ZerezozuCore::LexoNumberSystemType;
using ZerezozuCore::LexoRank;
using ZerezozuCore::Tag;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;
using Action = ZerezozuStoreAction;
using Effect = ZerezozuStoreEffect;
using Source = ZerezozuStoreActionSource;

namespace {

// Ids compare as exact text; the first match from the start wins.
template<class T>
std::optional<std::size_t> indexOf(const std::vector<T> &items, std::string_view id) {
    // A scan from the start for each call; ApplySyncChanges, which looks up many ids, uses an
    // index instead.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].id() == id) {
            return i;
        }
    }
    return std::nullopt;
}

// The items in rank order, as rankedZerezozus and rankedTags give them, without copying them:
// only the neighbours' ranks are needed.
template<class T>
std::vector<const T *> rankOrder(const std::vector<T> &items) {
    // The pointers lead into `items`, so the result is good only until that vector is changed.
    // Callers take the new rank as text before they add or edit an item.
    std::vector<const T *> pointers;
    pointers.reserve(items.size());
    for (const T &item : items) {
        pointers.push_back(&item);
    }
    // Stable, so items that neither precede the other stay in list order.
    return ZerezozuCore::stableSorted(std::move(pointers), [](const T *a, const T *b) {
        return ZerezozuCore::precedesInRankOrder(*a, *b);
    });
}

// The rank for a place just before the item with `id` in rank order; after the last item
// when no item has the id (or none is given). Throws the rank key's error.
template<class T>
std::string rankBefore(const std::optional<std::string> &id, const std::vector<const T *> &ranked) {
    // With A, B, C in rank order, the id of B gives a key between A and B, the id of A one with no
    // lower neighbour, and an unknown id falls through to the place after C.
    if (id) {
        for (std::size_t k = 0; k < ranked.size(); ++k) {
            if (ranked[k]->id() == *id) {
                // A neighbour that has no rank itself passes none, the same as no neighbour on
                // that side.
                const std::optional<std::string> lhs =
                    k > 0 ? ranked[k - 1]->rank() : std::optional<std::string>();
                return LexoRank::rankBetween(lhs, ranked[k]->rank());
            }
        }
    }
    const std::optional<std::string> lhs =
        ranked.empty() ? std::optional<std::string>() : ranked.back()->rank();
    return LexoRank::rankBetween(lhs, std::optional<std::string>());
}

// Ranks every item anew in list order: the first key of bucket 0, then 8 units apart each.
template<class T>
void rankFromScratch(std::vector<T> &items) {
    std::optional<LexoRank> rank;
    for (T &item : items) {
        // Empty only for the first item, which takes the starting key; each later one steps on
        // from the item before it. Three items get the first key, that key plus 8 and that key
        // plus 16.
        rank = rank ? rank->next(8)
                    : LexoRank::first(LexoBucket::bucket0, 6, LexoNumberSystemType::base36);
        item.setRank(rank->string());
    }
}

// An empty list counts as ranked, so a store without items gives InitializeRanksIfNeeded nothing
// to do.
template<class T>
bool allRanked(const std::vector<T> &items) {
    return std::all_of(items.begin(), items.end(), [](const T &item) { return item.rank(); });
}

// The visitor for the action variant, made for a single reduce() call. State, clock and positions
// are held by reference, so it must not outlive the call that made it.
class Rules {
public:
    Rules(const SharedUserData &state, Source source, const ZerezozuStoreReducer::Clock &now,
          const ZerezozuStoreReducer::Positions &positions)
        : m_state(state)
        , m_source(source)
        , m_now(now)
        , m_positions(positions) {}

    // A known id is replaced at its place in the list, with the rank the incoming copy carries. A
    // new one is appended, which does not decide where the user sees it, as the user's own order
    // follows the ranks.
    ZerezozuStoreReducerOutput operator()(const Action::SaveZerezozu &action) const {
        std::vector<Zerezozu> list = m_state->zerezozuList();
        // Made with an empty list because `list` is still being edited; the finished one is moved
        // in at the end.
        UserData data = rebuilt({}, m_state->tags());
        Zerezozu zerezozu = action.zerezozu;
        if (const std::optional<std::size_t> index = indexOf(list, zerezozu.id())) {
            // Only a replaced decision is stamped; a new one keeps the date it came with.
            stamp(zerezozu);
            list[*index] = std::move(zerezozu);
        } else {
            // A new decision goes before all others in the user's own order.
            if (!zerezozu.rank()) {
                const std::vector<const Zerezozu *> ranked = rankOrder(list);
                // The front item's id makes rankBefore() aim just ahead of it. In an empty list
                // there is no id and no neighbour, so the key is made without limits on either
                // side.
                const std::optional<std::string> first =
                    ranked.empty() ? std::optional<std::string>() : ranked.front()->id();
                // An error thrown here leaves reduce() as an exception. Only copies have been
                // edited by then, so the caller's state is still whole.
                zerezozu.setRank(rankBefore(first, ranked));
            }
            if (m_source == Source::user) {
                data.setSelectedZerezozuID(zerezozu.id());
            }
            list.push_back(std::move(zerezozu));
        }
        // Read from the action, because the local copy has been moved into the list.
        const std::string id = action.zerezozu.id();
        data.setZerezozuList(std::move(list));
        return changed(std::move(data), savedEffects({recordID(id)}));
    }

    ZerezozuStoreReducerOutput operator()(const Action::RemoveZerezozu &action) const {
        if (!m_state->zerezozu(action.id)) {
            return unchanged();
        }
        std::vector<Zerezozu> list = m_state->zerezozuList();
        UserData data = rebuilt({}, m_state->tags());
        std::erase_if(list,
                      [&action](const Zerezozu &zerezozu) { return zerezozu.id() == action.id; });
        // Has to follow the erase, or the decision just removed could be chosen again. With no
        // decisions left the selection becomes none.
        if (data.selectedZerezozuID() == action.id) {
            data.setSelectedZerezozuID(firstInCustomOrder(list));
        }
        data.setZerezozuList(std::move(list));
        std::vector<Effect> effects{Effect::userDataChanged(),
                                    Effect::deleteUserActivity(action.id)};
        // The saved activities are deleted here whoever removed the decision; only the message to
        // the cloud is held back for sync.
        if (m_source != Source::sync) {
            effects.push_back(Effect::syncDeletedRecordIDs({recordID(action.id)}));
        }
        return changed(std::move(data), std::move(effects));
    }

    // Only the rank changes; the decision keeps its place in the list. With A, B, C in rank order,
    // moving A before C gives it a key between B and C. Moving B before C finds B itself as the
    // lower neighbour, so its new key lies between its old one and C's and the order stays the
    // same.
    ZerezozuStoreReducerOutput operator()(const Action::ReorderZerezozu &action) const {
        const std::optional<std::size_t> index = indexOf(m_state->zerezozuList(), action.id);
        if (!index) {
            return unchanged();
        }
        // Ranked with the moved decision still in its old place.
        const std::string rank = rankBefore(action.before, rankOrder(m_state->zerezozuList()));
        std::vector<Zerezozu> list = m_state->zerezozuList();
        list[*index].setRank(rank);
        stamp(list[*index]);
        return changed(rebuilt(std::move(list), m_state->tags()),
                       savedEffects({recordID(action.id)}));
    }

    ZerezozuStoreReducerOutput operator()(const Action::MakeKeyZerezozu &action) const {
        if (!m_state->zerezozu(action.id)) {
            return unchanged();
        }
        // The lists stay as they are, so the whole state is copied and one field set. Selections
        // are not sent to the cloud, hence the single effect.
        UserData data = *m_state;
        data.setSelectedZerezozuID(action.id);
        return changed(std::move(data), {Effect::userDataChanged()});
    }

    ZerezozuStoreReducerOutput operator()(const Action::MarkZerezozuUsed &action) const {
        const std::optional<std::size_t> index = indexOf(m_state->zerezozuList(), action.id);
        if (!index) {
            return unchanged();
        }
        std::vector<Zerezozu> list = m_state->zerezozuList();
        list[*index].setLastUsedAt(action.at); // a use is no edit: no stamp
        // Queued for sync even though the edit date stays the same, so the time of use still
        // reaches the cloud.
        return changed(rebuilt(std::move(list), m_state->tags()),
                       savedEffects({recordID(action.id)}));
    }

    // Works as for decisions: replaced in place and stamped, or ranked ahead of the others and
    // appended. Adding a tag never selects it, whatever the source.
    ZerezozuStoreReducerOutput operator()(const Action::SaveTag &action) const {
        std::vector<Tag> tags = m_state->tags();
        Tag tag = action.tag;
        if (const std::optional<std::size_t> index = indexOf(tags, tag.id())) {
            stamp(tag);
            tags[*index] = std::move(tag);
        } else {
            if (!tag.rank()) {
                const std::vector<const Tag *> ranked = rankOrder(tags);
                const std::optional<std::string> first =
                    ranked.empty() ? std::optional<std::string>() : ranked.front()->id();
                tag.setRank(rankBefore(first, ranked));
            }
            tags.push_back(std::move(tag));
        }
        return changed(rebuilt(m_state->zerezozuList(), std::move(tags)),
                       savedEffects({recordID(action.tag.id())}));
    }

    ZerezozuStoreReducerOutput operator()(const Action::RemoveTag &action) const {
        const std::optional<Tag> found = m_state->tag(action.id);
        // An unknown id and the "All" tag both end here, so "All" cannot be removed.
        if (!found || *found == Tag::all()) {
            return unchanged();
        }
        std::vector<Tag> tags = m_state->tags();
        std::erase_if(tags, [&action](const Tag &tag) { return tag.id() == action.id; });
        std::vector<Zerezozu> list = m_state->zerezozuList();
        ZerezozuStoreRecordIDs untagged;
        for (Zerezozu &zerezozu : list) {
            // Decisions without the tag are passed over, so they keep their dates and are not
            // sent.
            if (!zerezozu.hasTag(action.id)) {
                continue;
            }
            zerezozu.removeTag(action.id); // leaves an empty list, not none
            // The tag is taken off the decisions for a removal from sync too, but then without a
            // new date or an upload.
            if (m_source != Source::sync) {
                stamp(zerezozu);
                untagged.push_back(recordID(zerezozu.id()));
            }
        }
        UserData data = rebuilt(std::move(list), std::move(tags));
        if (data.selectedTagID() == action.id) {
            data.setSelectedTagID(std::nullopt);
        }
        std::vector<Effect> effects{Effect::userDataChanged()};
        if (m_source != Source::sync) {
            effects.push_back(Effect::syncDeletedRecordIDs({recordID(action.id)}));
            // Leaves out an upload with nothing in it. Removing tag T from decisions A and B gives
            // userDataChanged, the deletion of T, then the save of A and B; if no decision had T,
            // the first two are the whole list.
            if (!untagged.empty()) {
                effects.push_back(Effect::syncSavedRecordIDs(std::move(untagged)));
            }
        }
        return changed(std::move(data), std::move(effects));
    }

    // The same steps as for a decision: the key is made from the old order, then set on a copy.
    // Decisions refer to tags by id, so none of them has to change.
    ZerezozuStoreReducerOutput operator()(const Action::ReorderTag &action) const {
        const std::optional<std::size_t> index = indexOf(m_state->tags(), action.id);
        if (!index) {
            return unchanged();
        }
        const std::string rank = rankBefore(action.before, rankOrder(m_state->tags()));
        std::vector<Tag> tags = m_state->tags();
        tags[*index].setRank(rank);
        stamp(tags[*index]);
        return changed(rebuilt(m_state->zerezozuList(), std::move(tags)),
                       savedEffects({recordID(action.id)}));
    }

    ZerezozuStoreReducerOutput operator()(const Action::MakeKeyTag &action) const {
        // The id of "All" is kept as it is, not turned into none.
        const bool known = !action.id || *action.id == Tag::allID ||
                           indexOf(m_state->tags(), *action.id).has_value();
        if (!known) {
            return unchanged();
        }
        UserData data = *m_state;
        data.setSelectedTagID(action.id);
        return changed(std::move(data), {Effect::userDataChanged()});
    }

    // Installs the given data as it is: nothing is stamped, and no selection or spin offset of the
    // old state is carried over. The ids to send are those the action names, not worked out by
    // comparing the two states.
    ZerezozuStoreReducerOutput operator()(const Action::ReplaceUserData &action) const {
        std::vector<Effect> effects{Effect::userDataChanged()};
        if (m_source != Source::sync && !action.savedRecordIDs.empty()) {
            effects.push_back(Effect::syncSavedRecordIDs(action.savedRecordIDs));
        }
        // A null pointer becomes empty user data, so the output always holds a state.
        return {action.userData ? action.userData : std::make_shared<const UserData>(),
                std::move(effects),
                {}};
    }

    ZerezozuStoreReducerOutput operator()(const Action::InitializeRanksIfNeeded &) const {
        if (allRanked(m_state->zerezozuList()) && allRanked(m_state->tags())) {
            return unchanged();
        }
        // One unranked item and everything is ranked anew, so that the order never mixes
        // ranked and unranked items. Nothing is stamped.
        std::vector<Zerezozu> list = m_state->zerezozuList();
        std::vector<Tag> tags = m_state->tags();
        // The keys follow list order, so ranks that some items already had are dropped, along with
        // any other order they gave.
        rankFromScratch(list);
        rankFromScratch(tags);
        ZerezozuStoreRecordIDs everything;
        everything.reserve(list.size() + tags.size());
        for (const Zerezozu &zerezozu : list) {
            everything.push_back(recordID(zerezozu.id()));
        }
        for (const Tag &tag : tags) {
            everything.push_back(recordID(tag.id()));
        }
        // Every item changed, whoever asked: the cloud needs the new ranks too.
        return changed(
            rebuilt(std::move(list), std::move(tags)),
            {Effect::userDataChanged(), Effect::syncSavedRecordIDs(std::move(everything))});
    }

    // Sets the record data of every item to none and nothing else. It reports a change even when
    // there was none to clear, and neither stamps nor queues the items.
    ZerezozuStoreReducerOutput operator()(const Action::ClearAllRecordData &) const {
        std::vector<Zerezozu> list = m_state->zerezozuList();
        for (Zerezozu &zerezozu : list) {
            zerezozu.setRecordData(std::nullopt);
        }
        std::vector<Tag> tags = m_state->tags();
        for (Tag &tag : tags) {
            tag.setRecordData(std::nullopt);
        }
        return changed(rebuilt(std::move(list), std::move(tags)), {Effect::userDataChanged()});
    }

    // Starts again from default user data, so selections and spin offset go as well. No deletion
    // is queued, neither for the cloud nor for saved activities.
    ZerezozuStoreReducerOutput operator()(const Action::ClearUserData &) const {
        return changed(UserData(), {Effect::userDataChanged()});
    }

    // Saves are applied before removals, so a decision that is in both lists is gone at the end.
    // Refused saves travel in the output beside the new state and do not stop the rest of the
    // batch.
    ZerezozuStoreReducerOutput operator()(const Action::ApplySyncChanges &action) const {
        // One copy of each list and one index over it for the whole batch, however many
        // records it holds.
        std::vector<Zerezozu> list = m_state->zerezozuList();
        std::vector<Tag> tags = m_state->tags();
        std::vector<ZerezozuStoreReducerOutput::Refusal> refusals;
        ZerezozuStoreRecordIDs saved;
        bool changedAnything = false;
        upsertAll(list, m_state->zerezozuList(), m_positions.decision, action.savedZerezozus,
                  ZerezozuStoreReducerOutput::Refusal::Kind::zerezozu, refusals, saved,
                  changedAnything);
        upsertAll(tags, m_state->tags(), m_positions.tag, action.savedTags,
                  ZerezozuStoreReducerOutput::Refusal::Kind::tag, refusals, saved, changedAnything);
        // Then the removals, as removeZerezozu and removeTag would make them one after another.
        const SyncRemovals removals = removeAll(list, tags, action.removedIDs);
        const ZerezozuStoreRecordIDs untagged = stripRemovedTags(list, removals.tags);
        // Refusals alone are no change: the state given comes back with them attached, and no
        // effect runs.
        if (!changedAnything && removals.decisions.empty() && removals.tags.empty()) {
            ZerezozuStoreReducerOutput output = unchanged();
            output.refusals = std::move(refusals);
            return output;
        }
        UserData data = rebuilt(std::move(list), std::move(tags));
        // Needs the finished lists in `data`, since a new selection is chosen from the decisions
        // that are left.
        keepSelections(data, removals);
        std::vector<Effect> effects{Effect::userDataChanged()};
        for (const std::string &id : removals.decisions) {
            effects.push_back(Effect::deleteUserActivity(id));
        }
        if (m_source != Source::sync) {
            saved.insert(saved.end(), untagged.begin(), untagged.end());
            appendSyncEffects(effects, removals, action.removedIDs, std::move(saved));
        }
        ZerezozuStoreReducerOutput output = changed(std::move(data), std::move(effects));
        output.refusals = std::move(refusals);
        return output;
    }

private:
    // The decisions (in list order, each once) and tags a batch removed.
    struct SyncRemovals {
        std::vector<std::string> decisions;
        // A set for quick look-ups. Its order is unspecified, so code that needs an order goes
        // through the batch's own id list.
        std::unordered_set<std::string> tags;
    };

    static SyncRemovals removeAll(std::vector<Zerezozu> &list, std::vector<Tag> &tags,
                                  const std::vector<std::string> &removedIDs) {
        SyncRemovals removals;
        if (removedIDs.empty()) {
            return removals;
        }
        // Views into `removedIDs`, which outlives this call's use of them.
        const std::unordered_set<std::string_view> removed(removedIDs.begin(), removedIDs.end());
        // Several decisions may share an id; this lets each id be reported once. It is filled and
        // used before the erase, while the items it views are still there.
        std::unordered_set<std::string_view> seen;
        for (const Zerezozu &zerezozu : list) {
            if (removed.contains(zerezozu.id()) && seen.insert(zerezozu.id()).second) {
                removals.decisions.push_back(zerezozu.id());
            }
        }
        for (const Tag &tag : tags) {
            // "All" stays even when the batch names it, as with RemoveTag.
            if (removed.contains(tag.id()) && tag.id() != Tag::allID) {
                removals.tags.insert(tag.id());
            }
        }
        std::erase_if(
            list, [&removed](const Zerezozu &zerezozu) { return removed.contains(zerezozu.id()); });
        // Uses the collected tag ids rather than the batch's, because "All" has been left out of
        // them.
        std::erase_if(tags,
                      [&removals](const Tag &tag) { return removals.tags.contains(tag.id()); });
        return removals;
    }

    // Drops the removed tags from every decision; those the user's change untagged are stamped
    // and given back, to be sent.
    ZerezozuStoreRecordIDs stripRemovedTags(std::vector<Zerezozu> &list,
                                            const std::unordered_set<std::string> &removed) const {
        ZerezozuStoreRecordIDs untagged;
        if (removed.empty()) {
            return untagged;
        }
        for (Zerezozu &zerezozu : list) {
            // Collects the loss of one or more tags, so a decision that loses two of them is
            // stamped and listed once.
            bool lost = false;
            for (const std::string &tag : removed) {
                if (zerezozu.hasTag(tag)) {
                    zerezozu.removeTag(tag); // leaves an empty list, not none
                    lost = true;
                }
            }
            if (lost && m_source != Source::sync) {
                stamp(zerezozu);
                untagged.push_back(recordID(zerezozu.id()));
            }
        }
        return untagged;
    }

    // rebuilt() has carried the old selections over, so those that point at a removed item are put
    // right here. A lost decision is replaced by the first one left in the user's order, or none;
    // a lost tag leaves no tag selected.
    void keepSelections(UserData &data, const SyncRemovals &removals) const {
        const std::vector<std::string> &decisions = removals.decisions;
        if (m_state->selectedZerezozuID() &&
            std::find(decisions.begin(), decisions.end(), *m_state->selectedZerezozuID()) !=
                decisions.end()) {
            data.setSelectedZerezozuID(firstInCustomOrder(data.zerezozuList()));
        }
        if (m_state->selectedTagID() && removals.tags.contains(*m_state->selectedTagID())) {
            data.setSelectedTagID(std::nullopt);
        }
    }

    // Queues only what was really there: an id of the batch that matched neither a decision nor a
    // tag is not sent as deleted. Deletions come before saves, the same order as in RemoveTag.
    static void appendSyncEffects(std::vector<Effect> &effects, const SyncRemovals &removals,
                                  const std::vector<std::string> &removedIDs,
                                  ZerezozuStoreRecordIDs saved) {
        ZerezozuStoreRecordIDs deleted;
        for (const std::string &id : removals.decisions) {
            deleted.push_back(recordID(id));
        }
        // Goes through the batch instead of the set, so the tags come out in the batch's order.
        for (const std::string &id : removedIDs) {
            if (removals.tags.contains(id)) {
                deleted.push_back(recordID(id));
            }
        }
        if (!deleted.empty()) {
            effects.push_back(Effect::syncDeletedRecordIDs(std::move(deleted)));
        }
        if (!saved.empty()) {
            effects.push_back(Effect::syncSavedRecordIDs(std::move(saved)));
        }
    }

    // Each item replaces the first one with its id, or is added as saveZerezozu or saveTag adds
    // it: a new item without a rank goes before all others; only a user's new decision would
    // become the selection, and a batch never comes from the user's screens. An item whose
    // rank cannot be made is left out and reported; the others go in.
    // `items` starts as a copy of `original`; the index's keys are the ids of `original` and of
    // `saves`, which stay as they are while the batch is applied.
    template<class T>
    void upsertAll(std::vector<T> &items, const std::vector<T> &original,
                   const std::function<std::optional<std::size_t>(std::string_view)> &positionOf,
                   const std::vector<T> &saves, ZerezozuStoreReducerOutput::Refusal::Kind kind,
                   std::vector<ZerezozuStoreReducerOutput::Refusal> &refusals,
                   ZerezozuStoreRecordIDs &saved, bool &changedAnything) const {
        if (saves.empty()) {
            return;
        }
        // Room for the case where every save is new, so the list is not moved again while it
        // grows.
        items.reserve(items.size() + saves.size());
        // The items of the state given, through its positions when it has them; then those
        // this batch adds.
        std::unordered_map<std::string_view, std::size_t> index;
        // Without a position function the ids of the state are indexed once. With one, the map
        // starts empty and will hold only what this batch adds.
        if (!positionOf) {
            index.reserve(original.size() + saves.size());
            for (std::size_t i = 0; i < original.size(); ++i) {
                // Keeps the first position when an id occurs twice, the same choice indexOf()
                // makes.
                index.try_emplace(original[i].id(), i);
            }
        }
        const auto find = [&](std::string_view id) -> std::optional<std::size_t> {
            if (const auto found = index.find(id); found != index.end()) {
                return found->second;
            }
            if (positionOf) {
                const std::optional<std::size_t> position = positionOf(id);
                // The given position is only believed when it lies inside the state and the item
                // there has this id; otherwise the save counts as new. A position in `original` is
                // also right for `items`, because the batch replaces in place or appends and never
                // shifts an item.
                if (position && *position < original.size() && original[*position].id() == id) {
                    return position;
                }
            }
            return std::nullopt;
        };
        for (const T &save : saves) {
            T item = save;
            if (const std::optional<std::size_t> found = find(item.id())) {
                stamp(item);
                items[*found] = std::move(item);
            } else {
                if (!item.rank()) {
                    try {
                        // Sorted afresh for each new item without a rank, so it takes those just
                        // added into account: when P and then Q arrive unranked, Q goes ahead of
                        // P.
                        const std::vector<const T *> ranked = rankOrder(items);
                        const std::optional<std::string> first =
                            ranked.empty() ? std::optional<std::string>() : ranked.front()->id();
                        item.setRank(rankBefore(first, ranked));
                    } catch (const ZerezozuCore::LexoRankError &) {
                        refusals.push_back({kind, item.id(), std::current_exception()});
                        // Skips the lines below too, so a refused item is neither listed as saved
                        // nor counted as a change.
                        continue;
                    }
                }
                // Noted before the append, while the size is still the new item's position. With 3
                // items in the state and a new X twice in the batch, the first X is noted at 3 and
                // appended there, and the second finds 3 and replaces it.
                index.emplace(save.id(), items.size());
                items.push_back(std::move(item));
            }
            saved.push_back(recordID(save.id()));
            changedAnything = true;
        }
    }

public:
private:
    static Platform::Cloud::RecordID recordID(std::string_view id) {
        return ZerezozuStoreReducer::recordID(id);
    }

    // Dates an edit by the clock. A change from sync keeps the date it carries, so it does not
    // look newer here than where it was made.
    template<class T>
    void stamp(T &item) const {
        if (m_source != Source::sync) {
            item.setUpdatedAt(m_now());
        }
    }

    // The usual list for an action that saved something: userDataChanged first, then the upload,
    // which is left out for sync or when there are no ids.
    std::vector<Effect> savedEffects(ZerezozuStoreRecordIDs recordIDs) const {
        std::vector<Effect> effects{Effect::userDataChanged()};
        if (m_source != Source::sync && !recordIDs.empty()) {
            effects.push_back(Effect::syncSavedRecordIDs(std::move(recordIDs)));
        }
        return effects;
    }

    // The first decision of the list in the user's own order, as the decision list shows it.
    static std::optional<std::string> firstInCustomOrder(const std::vector<Zerezozu> &list) {
        std::vector<const Zerezozu *> pointers;
        pointers.reserve(list.size());
        for (const Zerezozu &zerezozu : list) {
            pointers.push_back(&zerezozu);
        }
        const ZerezozuCore::SortType custom = ZerezozuCore::SortType::custom();
        // Sorts pointers, so no decision is copied; on equal terms the one earlier in the list
        // wins.
        pointers = ZerezozuCore::stableSorted(std::move(pointers),
                                              [&custom](const Zerezozu *a, const Zerezozu *b) {
                                                  return Zerezozu::compare(*a, *b, custom);
                                              });
        // front() must not be called on an empty vector, so an empty list gives none.
        if (pointers.empty()) {
            return std::nullopt;
        }
        return pointers.front()->id();
    }

    // The current state with new lists; the selections and the spin offset carried over. Saves
    // copying the lists twice.
    UserData rebuilt(std::vector<Zerezozu> list, std::vector<Tag> tags) const {
        // Starts from defaults, so each field besides the lists has to be carried over by hand;
        // one added to UserData and not set here would be reset by most actions. The selections
        // are taken over unchecked, and the rules that remove items correct them afterwards.
        UserData data;
        data.setZerezozuList(std::move(list));
        data.setTags(std::move(tags));
        data.setSelectedTagID(m_state->selectedTagID());
        data.setSelectedZerezozuID(m_state->selectedZerezozuID());
        data.setSpinOffset(m_state->spinOffset());
        return data;
    }

    // Hands back the same shared pointer rather than an equal copy, with neither effects nor
    // refusals.
    ZerezozuStoreReducerOutput unchanged() const { return {m_state, {}, {}}; }

    // Takes the data by value and moves it into a shared constant, so nothing can edit it after
    // this point.
    static ZerezozuStoreReducerOutput changed(UserData data, std::vector<Effect> effects) {
        return {std::make_shared<const UserData>(std::move(data)), std::move(effects), {}};
    }

    const SharedUserData &m_state;
    Source m_source;
    const ZerezozuStoreReducer::Clock &m_now;
    const ZerezozuStoreReducer::Positions &m_positions;
};

} // namespace

// The clock is all the reducer keeps between calls. stamp() calls it without testing it, so it
// must hold a function.
ZerezozuStoreReducer::ZerezozuStoreReducer(Clock now)
    : m_now(std::move(now)) {}

ZerezozuStoreReducerOutput ZerezozuStoreReducer::reduce(const SharedUserData &userData,
                                                        const ZerezozuStoreAction &action,
                                                        ZerezozuStoreActionSource source,
                                                        const Positions &positions) const {
    // A store that never loaded anything still reduces from empty user data.
    const SharedUserData state = userData ? userData : std::make_shared<const UserData>();
    // Rules refers to `state`, a local that keeps the data alive throughout the visit; the output
    // owns its own pointer.
    return std::visit(Rules(state, source, m_now, positions), action.value());
}

Platform::Cloud::RecordID ZerezozuStoreReducer::recordID(std::string_view itemID) {
    // Decisions and tags share one zone and carry no kind in the id, so the record name alone
    // tells two items apart.
    return {std::string(itemID), Platform::Cloud::RecordZoneID{std::string(zoneName)}};
}
