// Two devices, one account: long runs of random edits on both, with syncs at random moments and
// edits on either device while a send's batches are on their way, must end with both stores
// equal and no edit lost but those the rules below override. An edit made during a send is an
// edit like any other, made at that moment.
//
// The conflict rule: a decision or tag changed on both devices between two syncs ends as the
// version with the later change date, as a whole (a tie keeps the device's own version); its
// last-use date ends as the later of the two uses; and a deletion wins over every edit of the
// same item that its device had not seen when it deleted it.
//
// The tag rule: a tag's deletion wins over tagging a decision with it on the other device. A
// device drops a deleted tag's id from its decisions when it deletes the tag or hears of the
// deletion, and from every decision it applies from the cloud while it knows the tag deleted
// and holds no tag of that id; a decision that loses the id this way is sent again with its
// change date unchanged, so the other device drops it too.
//
// A restore brings a deleted tag back under its old id, with the content and change date the
// backup holds, as restoring a backup does. A tag is restored only once its deletion is over
// everywhere: it was deleted once since it was made or last restored, and neither device holds
// it, holds a decision naming it or has a change of it left to send, and no decision in the
// account names it. Nothing of the tag from before its deletion is left anywhere then, and
// both devices have made or heard the deletion before the restore: the restore wins over it,
// and the deletion, heard once, never takes the tag away again (not even coming back from the
// account to the device that made it). A tagging from before the deletion went with it; a
// tagging after the restore stays on both devices, whichever of it and the restored tag
// reaches the other device first.
//
// So the test checks, now and then (once both devices have synced until neither has anything
// left to send, before later edits made on top of what arrived could hide an edit that did
// not): both stores hold the same decisions and tags, and no decision names a tag neither
// holds; a decision is there exactly when it was made and never deleted, a tag exactly when it
// was made and not deleted since it was last restored; each one there has the content of its
// latest edit on either device (for a tag restored, the restore counts as its latest edit
// until the next), and the latest use. A decision's tag list is compared by the tags that are
// there, and the list of its latest edit by those of them that were not restored after that
// edit.
#include "Platform/Cloud/CloudDatabase.h"
#include "Zerezozu/Domain/Store/ImportAction.h"
#include "Zerezozu/Domain/Store/Syncable.h"
#include "ZerezozuCore/LexoRankError.h"
#include "ZerezozuCore/Option.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Store/StoreTestSupport.h"
#include "tests/Zerezozu/Domain/Store/SyncTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

using SyncTest::Device;
using ZerezozuCore::Date;
using ZerezozuCore::Option;
using ZerezozuCore::Tag;
using ZerezozuCore::Zerezozu;

namespace {

// What an edit decides: every field but the sync bookkeeping and the use date, with the tag
// list by the tags `kept` keeps (all when none).
template<class Model>
std::string content(Model model, const std::function<bool(const std::string &)> &kept = {}) {
    model.setRecordData(std::nullopt);
    if constexpr (std::is_same_v<Model, Zerezozu>) {
        model.setLastUsedAt(std::nullopt);
        std::vector<std::string> tags;
        for (const std::string &tag : model.tags().value_or(std::vector<std::string>{})) {
            if (!kept || kept(tag)) {
                tags.push_back(tag);
            }
        }
        model.setTags(tags);
    }
    return ZerezozuCore::JsonEncoder().encode(model);
}

std::set<std::string> tagIDs(const ZerezozuStore &store) {
    std::set<std::string> ids;
    for (const Tag &tag : store.userData().tags()) {
        ids.insert(tag.id());
    }
    return ids;
}

template<class Model>
struct Latest {
    Date changed = Date::distantPast();
    std::optional<Model> model;
};

// What went wrong, reported as one failure naming the first few items and how many there were.
class Mismatches {
public:
    explicit Mismatches(std::function<std::string(const std::string &)> story)
        : m_story(std::move(story)) {}
    ~Mismatches() {
        if (m_count > 0) {
            ADD_FAILURE() << m_count << " items wrong; the first ones:" << m_text;
        }
    }
    // What is wrong, and the stories of the items that tell how it came about.
    int count() const { return m_count; }
    void add(const std::string &what, const std::vector<std::string> &ids) {
        if (++m_count <= 5) {
            m_text += "\n\n" + what;
            for (const std::string &id : ids) {
                m_text += "\n" + m_story(id);
            }
        }
    }

private:
    std::function<std::string(const std::string &)> m_story;
    int m_count = 0;
    std::string m_text;
};

class History {
public:
    // Notes every item of the store that carries a change later than any seen for it.
    void look(const ZerezozuStore &store) {
        for (const Zerezozu &zerezozu : store.userData().zerezozuList()) {
            note(m_decisions, zerezozu);
            if (zerezozu.lastUsedAt()) {
                Date &used = m_uses[zerezozu.id()];
                used = std::max(used, *zerezozu.lastUsedAt());
            }
        }
        for (const Tag &tag : store.userData().tags()) {
            note(m_tags, tag);
        }
    }
    void deleted(const std::string &id) {
        m_deleted.insert(id);
        ++m_deletionsSinceRestore[id];
    }
    // The tag as the restore at `at` brought it back: its latest edit from now on, whatever its
    // change date.
    void restored(const Tag &tag, Date at) {
        m_deleted.erase(tag.id());
        m_deletionsSinceRestore.erase(tag.id());
        m_restores[tag.id()] = at;
        m_tags[tag.id()] = {tag.updatedAt().value_or(Date::distantPast()), tag};
    }
    bool deletedOnceSinceRestore(const std::string &id) const {
        const auto deletions = m_deletionsSinceRestore.find(id);
        return m_deleted.contains(id) && deletions != m_deletionsSinceRestore.end() &&
               deletions->second == 1;
    }

    void expectHeldBy(const ZerezozuStore &store, const std::string &name,
                      Mismatches &wrong) const {
        const std::set<std::string> existing = tagIDs(store);
        const auto held = [&existing](const std::string &tag) { return existing.contains(tag); };
        std::set<std::string> decisions;
        for (const Zerezozu &zerezozu : store.userData().zerezozuList()) {
            decisions.insert(zerezozu.id());
            const auto latest = m_decisions.find(zerezozu.id());
            if (latest == m_decisions.end()) {
                wrong.add(zerezozu.id() + " on " + name + " was never made", {zerezozu.id()});
                continue;
            }
            // A tagging from before the tag's latest restore went with its deletion.
            const Date edited = latest->second.changed;
            const auto keptSinceRestore = [this, &held, edited](const std::string &tag) {
                const auto restore = m_restores.find(tag);
                return held(tag) && (restore == m_restores.end() || restore->second <= edited);
            };
            const std::string is = content(zerezozu, held);
            const std::string was = content(*latest->second.model, keptSinceRestore);
            if (is != was) {
                // With the stories of the tags it names or named.
                std::set<std::string> involved{zerezozu.id()};
                for (const Zerezozu *version : {&zerezozu, &*latest->second.model}) {
                    const auto tags = version->tags().value_or(std::vector<std::string>{});
                    involved.insert(tags.begin(), tags.end());
                }
                wrong.add("lost an edit of " + zerezozu.id() + " on " + name + ": it is " + is +
                              ", its latest edit " + was,
                          {involved.begin(), involved.end()});
            }
            const auto used = m_uses.find(zerezozu.id());
            const std::optional<Date> lastUse =
                used == m_uses.end() ? std::nullopt : std::optional<Date>(used->second);
            if (zerezozu.lastUsedAt() != lastUse) {
                wrong.add("lost a use of " + zerezozu.id() + " on " + name + ": used " +
                              ZerezozuCore::describe(zerezozu.lastUsedAt()) + ", last used " +
                              ZerezozuCore::describe(lastUse),
                          {zerezozu.id()});
            }
        }
        std::set<std::string> tags;
        for (const Tag &tag : store.userData().tags()) {
            tags.insert(tag.id());
            const auto latest = m_tags.find(tag.id());
            if (latest == m_tags.end()) {
                wrong.add("tag " + tag.id() + " on " + name + " was never made", {tag.id()});
            } else if (content(tag) != content(*latest->second.model)) {
                wrong.add("lost an edit of tag " + tag.id() + " on " + name + ": it is " +
                              content(tag) + ", its latest edit " + content(*latest->second.model),
                          {tag.id()});
            }
        }
        expectAlive(decisions, alive(m_decisions), name, wrong);
        expectAlive(tags, alive(m_tags), name, wrong);
    }

private:
    template<class Model>
    void note(std::map<std::string, Latest<Model>> &latest, const Model &model) {
        const Date changed = model.updatedAt().value_or(Date::distantPast());
        Latest<Model> &entry = latest[model.id()];
        if (!entry.model || changed > entry.changed) {
            entry = {changed, model};
        }
    }
    template<class Model>
    std::set<std::string> alive(const std::map<std::string, Latest<Model>> &made) const {
        std::set<std::string> ids;
        for (const auto &[id, latest] : made) {
            if (!m_deleted.contains(id)) {
                ids.insert(id);
            }
        }
        return ids;
    }
    static void expectAlive(const std::set<std::string> &held, const std::set<std::string> &alive,
                            const std::string &name, Mismatches &wrong) {
        for (const std::string &id : alive) {
            if (!held.contains(id)) {
                wrong.add(id + " is missing on " + name, {id});
            }
        }
        for (const std::string &id : held) {
            if (!alive.contains(id)) {
                wrong.add(id + " is on " + name + " though deleted", {id});
            }
        }
    }

    std::map<std::string, Latest<Zerezozu>> m_decisions;
    std::map<std::string, Latest<Tag>> m_tags;
    std::map<std::string, Date> m_uses;
    std::set<std::string> m_deleted;
    // Per tag, the deletions since it was made or last restored, and its last restore.
    std::map<std::string, int> m_deletionsSinceRestore;
    std::map<std::string, Date> m_restores;
};

template<class T>
const T &pick(const std::vector<T> &items, std::mt19937 &random) {
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
}

// The users of both devices: random edits drawn from one seeded source, each noted in the
// history as soon as it is made and told in the story of the items it touched, and the checks
// that every edit arrived.
class Users {
public:
    Users(Device &a, Device &b, SyncTest::SharedClock &clock, SyncTest::Cloud &cloud, unsigned seed)
        : m_devices{&a, &b}
        , m_clock(clock)
        , m_cloud(cloud)
        , m_random(seed) {}

    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    Device &anyDevice() { return *m_devices[m_random() % 2]; }
    unsigned next(unsigned below) { return m_random() % below; }

    // One random edit on the device: a new, renamed, changed, moved, used (a spin) or deleted
    // decision, a decision tagged or untagged, a new, renamed, deleted or restored tag. Mostly
    // of the records in `onTheirWay` when there are any of them.
    void edit(Device &device, const std::set<std::string> &onTheirWay = {}) {
        ZerezozuStore &store = *device.store;
        const std::vector<Zerezozu> decisions =
            preferring(store.userData().zerezozuList(), onTheirWay);
        const std::vector<Tag> tags = preferring(store.userData().tags(), onTheirWay);
        const int step = ++m_steps;
        const int action = static_cast<int>(m_random() % 11);
        try {
            if (decisions.empty() || action == 0) {
                const std::string id = "D" + std::to_string(++m_made);
                store.save(StoreTest::decision(id));
                tell(device, id, "made");
            } else if (action == 1) {
                Zerezozu renamed = pick(decisions, m_random);
                renamed.setName("Name " + std::to_string(step));
                store.save(renamed);
                tell(device, renamed.id(), "renamed " + renamed.name());
            } else if (action == 2) {
                Zerezozu changed = pick(decisions, m_random);
                std::vector<Option> options = changed.options();
                options.push_back(Option({.name = "Option " + std::to_string(step)}));
                changed.setOptions(options);
                store.save(changed);
                tell(device, changed.id(), "given Option " + std::to_string(step));
            } else if (action == 3) {
                const std::string id = pick(decisions, m_random).id();
                store.dispatch(
                    ZerezozuStoreAction::reorderZerezozu(id, pick(decisions, m_random).id()));
                tell(device, id, "moved");
            } else if (action == 4) {
                const std::string id = pick(decisions, m_random).id();
                store.dispatch(ZerezozuStoreAction::markZerezozuUsed(id, m_clock.tick()));
                tell(device, id, "spun");
            } else if (action == 5 && chance(0.5)) {
                const std::string id = pick(decisions, m_random).id();
                store.dispatch(ZerezozuStoreAction::removeZerezozu(id));
                history.deleted(id);
                tell(device, id, "deleted");
            } else if (action == 6 || tags.empty()) {
                const std::string id = "T" + std::to_string(++m_made);
                store.saveTag(StoreTest::tag(id), false);
                tell(device, id, "made");
            } else if (action == 7) {
                Zerezozu tagged = pick(decisions, m_random);
                const std::string tag = pick(tags, m_random).id();
                const bool untag = tagged.hasTag(tag);
                if (untag) {
                    tagged.removeTag(tag);
                } else {
                    tagged.addTag(tag);
                }
                store.save(tagged);
                tell(device, tagged.id(), (untag ? "untagged " : "tagged ") + tag);
                tell(device, tag, (untag ? "taken off " : "put on ") + tagged.id());
            } else if (action == 8) {
                Tag renamed = pick(tags, m_random);
                renamed.setName("Tag " + std::to_string(step));
                store.saveTag(renamed, false);
                tell(device, renamed.id(), "renamed " + renamed.name());
            } else if (action == 9 && chance(0.3)) {
                const std::string id = pick(tags, m_random).id();
                for (const Zerezozu &zerezozu : store.userData().zerezozuList()) {
                    if (zerezozu.hasTag(id)) {
                        tell(device, zerezozu.id(), "lost " + id + ", deleted");
                    }
                }
                store.dispatch(ZerezozuStoreAction::removeTag(id));
                history.deleted(id);
                tell(device, id, "deleted");
            } else if (action == 10) {
                restoreATag(device);
            }
        } catch (const ZerezozuCore::LexoRankError &) {
            // Two devices gave new decisions the same rank; the app refuses such a move too.
        }
        look(device);
    }

    // An edit on the device whose send is under way, now and then on the other one, mostly of
    // the records on their way.
    void editDuringSync() {
        if (!m_syncing || !chance(0.7)) {
            return;
        }
        Device &syncing = *m_devices[indexOf(*m_syncing)];
        edit(chance(0.8) ? syncing : *m_devices[1 - indexOf(syncing)],
             syncing.interposer->recordsOnTheirWay());
    }

    // About half the decisions renamed in one change, as an import that replaces them does:
    // hundreds of saves to send.
    void bulkEdit(Device &device) {
        ZerezozuCore::UserData data = device.store->userData();
        std::vector<Zerezozu> decisions = data.zerezozuList();
        ZerezozuStoreRecordIDs saved;
        const Date at = m_clock.tick();
        const std::string name = "Bulk " + std::to_string(++m_steps);
        for (Zerezozu &zerezozu : decisions) {
            if (chance(0.5)) {
                zerezozu.setName(name);
                zerezozu.setUpdatedAt(at);
                saved.push_back(StoreTest::recordID(zerezozu.id()));
                tell(device, zerezozu.id(), "renamed " + name + " with others");
            }
        }
        data.setZerezozuList(std::move(decisions));
        device.store->dispatch(ZerezozuStoreAction::replaceUserData(std::move(data), saved));
        look(device);
    }

    // A sync of the device, with edits during its send when `busy`.
    void sync(Device &device, bool busy = true) {
        m_syncing = busy ? &device : nullptr;
        ++m_syncs;
        device.sync();
        m_syncing = nullptr;
        look(*m_devices[0]);
        look(*m_devices[1]);
    }

    // Syncs until neither device has anything left to send, then checks both stores against the
    // history and each other: every edit so far has arrived. True when nothing is wrong.
    bool converge() {
        Device &a = *m_devices[0];
        Device &b = *m_devices[1];
        for (int round = 0;
             round < 10 && (round < 2 || a.hasPendingChanges() || b.hasPendingChanges()); ++round) {
            sync(a, false);
            sync(b, false);
        }
        sync(a, false);
        Mismatches wrong([this](const std::string &id) { return story(id); });
        for (std::size_t index = 0; index < 2; ++index) {
            if (m_devices[index]->hasPendingChanges()) {
                wrong.add(nameOf(index) + " has changes left to send", {});
            }
        }
        const auto withoutSyncFields = [](const ZerezozuStore &store) {
            std::map<std::string, std::string> items;
            for (const Zerezozu &zerezozu : store.userData().zerezozuList()) {
                items[zerezozu.id()] =
                    content(zerezozu) + " used " + ZerezozuCore::describe(zerezozu.lastUsedAt());
            }
            for (const Tag &tag : store.userData().tags()) {
                items[tag.id()] = content(tag);
            }
            return items;
        };
        std::map<std::string, std::string> onA = withoutSyncFields(*a.store);
        std::map<std::string, std::string> onB = withoutSyncFields(*b.store);
        for (const auto &[id, item] : onA) {
            const auto other = onB.find(id);
            if (other == onB.end() || other->second != item) {
                wrong.add(id + " differs: on a " + item + ", on b " +
                              (other == onB.end() ? "none" : other->second),
                          {id});
            }
        }
        for (const auto &[id, item] : onB) {
            if (!onA.contains(id)) {
                wrong.add(id + " differs: on a none, on b " + item, {id});
            }
        }
        for (std::size_t index = 0; index < 2; ++index) {
            const ZerezozuStore &store = *m_devices[index]->store;
            const std::set<std::string> existing = tagIDs(store);
            for (const Zerezozu &zerezozu : store.userData().zerezozuList()) {
                for (const std::string &tag :
                     zerezozu.tags().value_or(std::vector<std::string>{})) {
                    if (!existing.contains(tag)) {
                        wrong.add(zerezozu.id() + " on " + nameOf(index) +
                                      " names the deleted tag " + tag,
                                  {zerezozu.id(), tag});
                    }
                }
            }
            history.expectHeldBy(store, nameOf(index), wrong);
        }
        return wrong.count() == 0;
    }

    int restores() const { return m_restores; }

    // Notes the device's items in the history and its tags in its backup.
    void look(Device &device) {
        history.look(*device.store);
        for (const Tag &tag : device.store->userData().tags()) {
            m_backups[indexOf(device)].insert_or_assign(tag.id(), tag);
        }
    }

    History history;

private:
    static std::string nameOf(std::size_t index) { return index == 0 ? "a" : "b"; }
    std::size_t indexOf(const Device &device) const { return &device == m_devices[0] ? 0 : 1; }

    // The items, or mostly those of them named in `names` when there are any.
    template<class Model>
    std::vector<Model> preferring(std::vector<Model> items, const std::set<std::string> &names) {
        std::vector<Model> named;
        for (const Model &item : items) {
            if (names.contains(item.id())) {
                named.push_back(item);
            }
        }
        return named.empty() || chance(0.3) ? items : named;
    }

    // Adds to the item's story: what the edit did, on which device, and when.
    void tell(const Device &device, const std::string &id, const std::string &what) {
        std::string when = m_syncing
                               ? "during sync " + std::to_string(m_syncs) + " (" +
                                     nameOf(indexOf(*m_syncing)) + ", " +
                                     std::to_string(m_syncing->interposer->batchesOnTheirWay()) +
                                     " batches on their way)"
                               : "after sync " + std::to_string(m_syncs);
        m_stories[id] += "\n  " + what + " on " + nameOf(indexOf(device)) + ", " + when;
    }
    std::string story(const std::string &id) const {
        const auto told = m_stories.find(id);
        return id + ":" + (told == m_stories.end() ? std::string(" untouched") : told->second);
    }

    // Brings back a tag of the device's backup (each tag as the device last held it) whose
    // deletion is over everywhere, as restoring the backup does; none when there is none.
    void restoreATag(Device &device) {
        std::vector<Tag> candidates;
        for (const auto &[id, tag] : m_backups[indexOf(device)]) {
            if (history.deletedOnceSinceRestore(id) && goneEverywhere(id)) {
                candidates.push_back(tag);
            }
        }
        if (candidates.empty()) {
            return;
        }
        const Tag &tag = pick(candidates, m_random);
        ZerezozuCore::UserData backup;
        backup.setTags({tag});
        const Date at = m_clock.tick();
        ZerezozuStore &store = *device.store;
        ZerezozuStore::MergedImport merged =
            ZerezozuStore::mergeImport(store.userData(), backup, ImportAction::skipDuplicate, at);
        store.dispatch(ZerezozuStoreAction::replaceUserData(std::move(merged.userData),
                                                            std::move(merged.savedRecordIDs)),
                       ZerezozuStoreActionSource::dataImport);
        history.restored(*store.userData().tag(tag.id()), at);
        tell(device, tag.id(), "restored");
        ++m_restores;
    }

    bool goneEverywhere(const std::string &tagID) {
        const Platform::Cloud::RecordID recordID = StoreTest::recordID(tagID);
        for (Device *device : m_devices) {
            const ZerezozuCore::UserData &data = device->store->userData();
            const auto namesIt = [&tagID](const Zerezozu &zerezozu) {
                return zerezozu.hasTag(tagID);
            };
            if (data.tag(tagID) ||
                std::any_of(data.zerezozuList().begin(), data.zerezozuList().end(), namesIt) ||
                device->engine().state().hasPendingRecordZoneChange(
                    Platform::Cloud::PendingRecordZoneChange::saveRecord(recordID)) ||
                device->engine().state().hasPendingRecordZoneChange(
                    Platform::Cloud::PendingRecordZoneChange::deleteRecord(recordID))) {
                return false;
            }
        }
        return !namedInTheAccount(tagID);
    }

    bool namedInTheAccount(const std::string &tagID) {
        Platform::Cloud::CloudDatabase database = m_cloud.database();
        std::int64_t since = 0;
        while (true) {
            Platform::Cloud::CloudDatabase::ZoneChanges changes;
            try {
                changes = database.zoneChanges(SyncableRecords::zoneID(), since, 1000);
            } catch (const Platform::Cloud::CloudError &) {
                return false; // no zone yet
            }
            for (const Platform::Cloud::Record &record : changes.modifications) {
                if (record.recordType() == Syncable<Zerezozu>::recordType &&
                    Syncable<Zerezozu>::fromRecord(record).hasTag(tagID)) {
                    return true;
                }
            }
            if (!changes.moreComing) {
                return false;
            }
            since = changes.token;
        }
    }

    Device *const m_devices[2];
    SyncTest::SharedClock &m_clock;
    SyncTest::Cloud &m_cloud;
    std::mt19937 m_random;
    std::map<std::string, Tag> m_backups[2];
    std::map<std::string, std::string> m_stories;
    const Device *m_syncing = nullptr;
    int m_syncs = 0;
    int m_made = 0;
    int m_steps = 0;
    int m_restores = 0;
};

class SyncConvergenceTest : public ::testing::Test {
protected:
    TemporaryStorage storage;
    ZerezozuCore::VirtualScheduler scheduler;
    SyncTest::SharedClock clock;
    SyncTest::Cloud cloud;
    Device a{cloud.folder.path() / "a", cloud.accounts.root(), scheduler, clock};
    Device b{cloud.folder.path() / "b", cloud.accounts.root(), scheduler, clock};
};

} // namespace

TEST_F(SyncConvergenceTest, AThousandRandomEditsOnTwoDevicesEndTheSameWithNoEditLost) {
    a.setup();
    b.setup();
    Users users(a, b, clock, cloud, 20261216);

    for (int edit = 1; edit <= 1000; ++edit) {
        users.edit(users.anyDevice());
        for (Device *syncing : {&a, &b}) {
            if (users.chance(0.1)) {
                users.sync(*syncing);
            }
        }
        // Now and then every edit so far has arrived, before later edits made on top of what
        // arrived could hide one that did not.
        if (edit % 50 == 0) {
            ASSERT_TRUE(users.converge()) << "by edit " << edit;
        }
    }

    EXPECT_GT(a.store->userData().zerezozuList().size(), 10U) << "the run kept something";
    EXPECT_GT(users.restores(), 0) << "the run restored tags";
}

// A first upload of 700 decisions and sends of hundreds of edits, each of several batches, with
// edits on either device at the moments the engine builds a batch or takes a report: then the
// batches built before are on their way, up to the four the engine sends ahead.
TEST_F(SyncConvergenceTest, EditsMadeWhileBatchesAreOnTheirWayAllArrive) {
    Users users(a, b, clock, cloud, 20261217);
    {
        std::vector<Tag> tags;
        for (int i = 0; i < 8; ++i) {
            tags.push_back(StoreTest::tag("S" + std::to_string(i)));
        }
        std::vector<Zerezozu> decisions;
        for (int i = 0; i < 700; ++i) {
            Zerezozu made = StoreTest::decision("S" + std::to_string(i + tags.size()));
            if (users.chance(0.5)) {
                made.addTag(tags[users.next(unsigned(tags.size()))].id());
            }
            decisions.push_back(std::move(made));
        }
        a.store->dispatch(ZerezozuStoreAction::replaceUserData(
            StoreTest::userData(std::move(decisions), std::move(tags)), {}));
        a.store->dispatch(ZerezozuStoreAction::initializeRanksIfNeeded());
    }
    a.setup();
    b.setup();
    users.look(a);
    for (Device *device : {&a, &b}) {
        device->interposer->meanwhile = [&users] { users.editDuringSync(); };
    }

    for (int round = 0; round < 20; ++round) {
        Device &device = users.anyDevice();
        if (round > 0 && users.chance(0.5)) {
            users.bulkEdit(device);
        }
        for (unsigned edits = users.next(4); edits > 0; --edits) {
            users.edit(users.anyDevice());
        }
        users.sync(device);
        if (round % 5 == 4) {
            ASSERT_TRUE(users.converge()) << "by round " << round;
        }
    }

    EXPECT_EQ(std::max(a.interposer->mostOnTheirWay(), b.interposer->mostOnTheirWay()),
              Platform::Cloud::SyncEngine::sendBatchesAhead)
        << "edits were made with the send's whole pipeline on its way";
    EXPECT_GT(users.restores(), 0) << "the run restored tags";
}
