// Two devices, one account: a long run of random edits on both, with sync rounds at random
// moments between them, must end with both stores equal and no edit lost but those the conflict
// rule overrides.
//
// The conflict rule: a decision or tag changed on both devices between two syncs ends as the
// version with the later change date, as a whole (a tie keeps the device's own version); its
// last-use date ends as the later of the two uses; and a deletion wins over every edit of the
// same item that its device had not seen when it deleted it.
//
// So the test checks, at the end: both stores hold the same decisions and tags; an item is
// there exactly when it was made and never deleted; each one there has the content of its
// latest edit on either device, and the latest use.
//
// The tag rule: a tag's deletion wins over tagging a decision with it on the other device. A
// device drops a deleted tag's id from its decisions when it deletes the tag or hears of the
// deletion, and from every decision it applies from the cloud while it knows the tag deleted;
// a decision that loses the id this way is sent again with its change date unchanged, so the
// other device drops it too. So both devices end with the same tag lists, and no decision names
// a tag that neither device has; every other edit of those decisions stays. An edit's tag list
// is therefore compared by the tags that still exist.
#include "ZerezozuCore/LexoRankError.h"
#include "ZerezozuCore/Option.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Store/StoreTestSupport.h"
#include "tests/Zerezozu/Domain/Store/SyncTestSupport.h"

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
// list by the tags in `existing` (as it is when none).
template<class Model>
std::string content(Model model, const std::set<std::string> *existing = nullptr) {
    model.setRecordData(std::nullopt);
    if constexpr (std::is_same_v<Model, Zerezozu>) {
        model.setLastUsedAt(std::nullopt);
        std::vector<std::string> tags;
        for (const std::string &tag : model.tags().value_or(std::vector<std::string>{})) {
            if (!existing || existing->contains(tag)) {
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
    void deleted(const std::string &id) { m_deleted.insert(id); }

    void expectHeldBy(const ZerezozuStore &store) const {
        const std::set<std::string> existing = tagIDs(store);
        std::set<std::string> decisions;
        for (const Zerezozu &zerezozu : store.userData().zerezozuList()) {
            decisions.insert(zerezozu.id());
            const auto latest = m_decisions.find(zerezozu.id());
            ASSERT_NE(latest, m_decisions.end()) << zerezozu.id() << " was never made";
            EXPECT_EQ(content(zerezozu, &existing), content(*latest->second.model, &existing))
                << "lost an edit of " << zerezozu.id();
            const auto used = m_uses.find(zerezozu.id());
            EXPECT_EQ(zerezozu.lastUsedAt(),
                      used == m_uses.end() ? std::nullopt : std::optional<Date>(used->second));
        }
        std::set<std::string> tags;
        for (const Tag &tag : store.userData().tags()) {
            tags.insert(tag.id());
            const auto latest = m_tags.find(tag.id());
            ASSERT_NE(latest, m_tags.end());
            EXPECT_EQ(content(tag), content(*latest->second.model))
                << "lost an edit of tag " << tag.id();
        }
        EXPECT_EQ(decisions, alive(m_decisions));
        EXPECT_EQ(tags, alive(m_tags));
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

    std::map<std::string, Latest<Zerezozu>> m_decisions;
    std::map<std::string, Latest<Tag>> m_tags;
    std::map<std::string, Date> m_uses;
    std::set<std::string> m_deleted;
};

template<class T>
const T &pick(const std::vector<T> &items, std::mt19937 &random) {
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
}

} // namespace

TEST(SyncConvergenceTest, AThousandRandomEditsOnTwoDevicesEndTheSameWithNoEditLost) {
    TemporaryStorage storage;
    ZerezozuCore::VirtualScheduler scheduler;
    SyncTest::SharedClock clock;
    SyncTest::Cloud cloud;
    Device a(cloud.folder.path() / "a", cloud.accounts.root(), scheduler, clock);
    Device b(cloud.folder.path() / "b", cloud.accounts.root(), scheduler, clock);
    a.setup();
    b.setup();
    Device *const devices[] = {&a, &b};

    std::mt19937 random(20261216);
    History history;
    int made = 0;
    const auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };

    for (int edit = 0; edit < 1000; ++edit) {
        Device &device = *devices[random() % 2];
        ZerezozuStore &store = *device.store;
        const std::vector<Zerezozu> decisions = store.userData().zerezozuList();
        const std::vector<Tag> tags = store.userData().tags();
        const int action = static_cast<int>(random() % 10);
        try {
            if (decisions.empty() || action == 0) {
                const std::string id = "D" + std::to_string(++made);
                store.save(StoreTest::decision(id));
            } else if (action == 1) {
                Zerezozu renamed = pick(decisions, random);
                renamed.setName("Name " + std::to_string(edit));
                store.save(renamed);
            } else if (action == 2) {
                Zerezozu changed = pick(decisions, random);
                std::vector<Option> options = changed.options();
                options.push_back(Option({.name = "Option " + std::to_string(edit)}));
                changed.setOptions(options);
                store.save(changed);
            } else if (action == 3) {
                store.dispatch(ZerezozuStoreAction::reorderZerezozu(pick(decisions, random).id(),
                                                                    pick(decisions, random).id()));
            } else if (action == 4) {
                store.dispatch(ZerezozuStoreAction::markZerezozuUsed(pick(decisions, random).id(),
                                                                     clock.tick()));
            } else if (action == 5 && chance(0.5)) {
                const std::string id = pick(decisions, random).id();
                store.dispatch(ZerezozuStoreAction::removeZerezozu(id));
                history.deleted(id);
            } else if (action == 6 || tags.empty()) {
                store.saveTag(StoreTest::tag("T" + std::to_string(++made)), false);
            } else if (action == 7) {
                Zerezozu tagged = pick(decisions, random);
                const std::string tag = pick(tags, random).id();
                if (tagged.hasTag(tag)) {
                    tagged.removeTag(tag);
                } else {
                    tagged.addTag(tag);
                }
                store.save(tagged);
            } else if (action == 8) {
                Tag renamed = pick(tags, random);
                renamed.setName("Tag " + std::to_string(edit));
                store.saveTag(renamed, false);
            } else if (chance(0.3)) {
                const std::string id = pick(tags, random).id();
                store.dispatch(ZerezozuStoreAction::removeTag(id));
                history.deleted(id);
            }
        } catch (const ZerezozuCore::LexoRankError &) {
            // Two devices gave new decisions the same rank; the app refuses such a move too.
        }
        history.look(store);
        for (Device *syncing : devices) {
            if (chance(0.1)) {
                syncing->sync();
                history.look(*syncing->store);
            }
        }
    }

    // Sync rounds until neither has anything left to send.
    for (int round = 0; round < 10 && (round < 2 || a.hasPendingChanges() || b.hasPendingChanges());
         ++round) {
        a.sync();
        b.sync();
    }
    a.sync();
    EXPECT_FALSE(a.hasPendingChanges());
    EXPECT_FALSE(b.hasPendingChanges());

    const auto withoutSyncFields = [](const ZerezozuStore &store) {
        std::map<std::string, std::string> items;
        for (const Zerezozu &zerezozu : store.userData().zerezozuList()) {
            items["decision " + zerezozu.id()] = content(zerezozu);
            items["use " + zerezozu.id()] = ZerezozuCore::describe(zerezozu.lastUsedAt());
        }
        for (const Tag &tag : store.userData().tags()) {
            items["tag " + tag.id()] = content(tag);
        }
        return items;
    };
    EXPECT_EQ(withoutSyncFields(*a.store), withoutSyncFields(*b.store));
    for (const Device *device : devices) {
        const std::set<std::string> existing = tagIDs(*device->store);
        for (const Zerezozu &zerezozu : device->store->userData().zerezozuList()) {
            for (const std::string &tag : zerezozu.tags().value_or(std::vector<std::string>{})) {
                EXPECT_TRUE(existing.contains(tag))
                    << zerezozu.id() << " names the deleted tag " << tag;
            }
        }
    }
    history.expectHeldBy(*a.store);
    history.expectHeldBy(*b.store);
    EXPECT_GT(a.store->userData().zerezozuList().size(), 10U) << "the run kept something";
}
