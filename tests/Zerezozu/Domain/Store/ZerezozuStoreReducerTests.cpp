/*
 * Feeds a reducer one action at a time and compares the user data and the effect list it returns
 * with a table of expected results. Each row builds its own input, names an action and its source,
 * and lists the effects in order; a row that changes data also brings a check for the new state.
 * The reducer gets a fixed clock and writes nothing itself, so what would be saved or synced shows
 * up only as effects. Expected ranks come from the same rank library the tests link, so they pin
 * down which neighbours are chosen rather than the text of a rank.
 */
#include "StoreTestSupport.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreReducer.h"
#include "ZerezozuCore/LexoRank.h"
#include "ZerezozuCore/LexoRankError.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace StoreTest;
using ZerezozuCore::Bytes;
using ZerezozuCore::LexoBucket;
using ZerezozuCore::LexoNumberSystemType;
using ZerezozuCore::LexoRank;
using ZerezozuCore::Tag;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;
using Action = ZerezozuStoreAction;
using Source = ZerezozuStoreActionSource;

namespace {

// The reducer's clock. It differs from the other dates in use (100 for stored items, 900 for a new
// decision, 1234 for an edited one), so an expected date tells where it came from.
const ZerezozuCore::Date now = date(5000);

// The ranks a list ranked from scratch gets: the first key of bucket 0, then 8 apart.
std::vector<std::string> scratchRanks(std::size_t count) {
    // Each rank is stored before the step to the next, so the first entry is the first rank itself
    // and entry i lies i steps of 8 after it, for instance 16 for entry 2.
    std::vector<std::string> ranks;
    LexoRank rank = LexoRank::first(LexoBucket::bucket0, 6, LexoNumberSystemType::base36);
    for (std::size_t i = 0; i < count; ++i) {
        ranks.push_back(rank.string());
        rank = rank.next(8);
    }
    return ranks;
}

// Serves both as the ranks of the input and as the expected result of a fresh ranking. Constants
// of one source file are set up in the order they are written, so it is filled before a test body
// runs.
const std::vector<std::string> r = scratchRanks(4);

// A missing side is an open end: no left rank asks for a place before the right one, no right rank
// for a place after the left one, and neither for the rank of a lone item.
std::string between(std::optional<std::string> lhs, std::optional<std::string> rhs) {
    return LexoRank::rankBetween(lhs, rhs);
}

// Decisions A, B, C in rank order, B selected; tags T and U, both on A and C, T on B.
UserData threeDecisions() {
    // C lists its tags as U, T and A as T, U, so taking out T is tried at both ends of a list.
    // Tags reuse the ranks of the decisions, which works because the two lists are ranked apart.
    return userData({decision("A", r[0], std::vector<std::string>{"T", "U"}),
                     decision("B", r[1], std::vector<std::string>{"T"}),
                     decision("C", r[2], std::vector<std::string>{"U", "T"})},
                    {tag("T", r[0]), tag("U", r[1])}, "B");
}

// Rows are filled by position, so the order of these fields is part of the table format. The input
// is a function, which gives each run fresh data. A row in cases() must supply the final check:
// calling an empty std::function throws std::bad_function_call.
struct Case {
    std::string name;
    std::function<UserData()> given;
    Action action;
    Source source = Source::user;
    std::vector<std::string> effects{};
    // Checks the new user data.
    std::function<void(const UserData &)> expect{};
};

// The date 900 is neither the clock's 5000 nor the stored 100, so a new decision that was stamped
// by mistake would be noticed. Without an argument it has no rank and the reducer must find one.
Zerezozu newDecision(std::optional<std::string> rank = std::nullopt) {
    return decision("N", std::move(rank), std::nullopt, 900);
}

Zerezozu edited(const std::string &id) {
    // Neither a rank nor tags are given, so a save that merged old fields into the new decision
    // would show. The dates part three outcomes: 5000 if stamped, 1234 if taken as brought, 100 if
    // the old decision stayed.
    Zerezozu changed = decision(id, std::nullopt, std::nullopt, 100);
    changed.setName("Edited");
    changed.setUpdatedAt(date(1234));
    return changed;
}

// Effects are compared as a list, so their order counts: the data change comes first, and a
// removal puts the user activity before the queued deletion. The ids in brackets are in list
// order.
std::vector<Case> cases() {
    const auto empty = [] { return UserData(); };
    return {
        // ---- saveZerezozu ----
        {"new decision into an empty store, from the user",
         empty,
         Action::saveZerezozu(newDecision()),
         Source::user,
         {"userDataChanged", "syncSavedRecordIDs [N]"},
         [](const UserData &data) {
             // The assertion leaves only this lambda when it fails. That keeps the index below
             // inside the list, while the loop over the cases goes on.
             ASSERT_EQ(data.zerezozuList().size(), 1U);
             // With no other decision there is no neighbour on either side, so both ends are open.
             EXPECT_EQ(data.zerezozuList()[0].rank(), between(std::nullopt, std::nullopt));
             EXPECT_EQ(data.zerezozuList()[0].updatedAt(), date(900)) << "a new one is not stamped";
             EXPECT_EQ(data.selectedZerezozuID(), "N");
         }},
        {"new decision from an import is not selected",
         threeDecisions,
         Action::saveZerezozu(newDecision()),
         Source::dataImport,
         {"userDataChanged", "syncSavedRecordIDs [N]"},
         [](const UserData &data) {
             ASSERT_EQ(data.zerezozuList().size(), 4U);
             EXPECT_EQ(data.zerezozuList()[3].id(), "N") << "appended";
             // Array place and rank tell different things: N sits at index 3 of the list, yet its
             // rank sorts before A's, which is the lowest.
             EXPECT_EQ(data.zerezozuList()[3].rank(), between(std::nullopt, r[0]))
                 << "placed before the first";
             // An import adds data without moving the user away from B; the same new decision
             // saved by the user becomes the selected one.
             EXPECT_EQ(data.selectedZerezozuID(), "B");
         }},
        {"new decision from the rank migration is not selected",
         empty,
         Action::saveZerezozu(newDecision()),
         Source::rankMigration,
         {"userDataChanged", "syncSavedRecordIDs [N]"},
         [](const UserData &data) { EXPECT_EQ(data.selectedZerezozuID(), std::nullopt); }},
        {"new decision from sync: no sync effect, not selected",
         empty,
         Action::saveZerezozu(newDecision()),
         Source::sync,
         {"userDataChanged"},
         [](const UserData &data) {
             ASSERT_EQ(data.zerezozuList().size(), 1U);
             // With an empty store there is nothing selected beforehand, so a value here could
             // only come from the save itself.
             EXPECT_EQ(data.selectedZerezozuID(), std::nullopt);
         }},
        {"new decision that brings a rank keeps it",
         threeDecisions,
         Action::saveZerezozu(newDecision("0|zzz:")),
         Source::user,
         {"userDataChanged", "syncSavedRecordIDs [N]"},
         [](const UserData &data) {
             // A rank is computed just for a decision that has none. Replacing this one would lose
             // an order that was already settled elsewhere.
             EXPECT_EQ(data.zerezozuList()[3].rank(), "0|zzz:");
             EXPECT_EQ(data.zerezozuList()[3].updatedAt(), date(900));
             EXPECT_EQ(data.selectedZerezozuID(), "N");
         }},
        {"existing decision from the user: replaced in place and stamped",
         threeDecisions,
         Action::saveZerezozu(edited("B")),
         Source::user,
         {"userDataChanged", "syncSavedRecordIDs [B]"},
         [](const UserData &data) {
             ASSERT_EQ(data.zerezozuList().size(), 3U);
             // Index 1 is B's old place. A save that removed and appended would leave C here and
             // fail on the name.
             const Zerezozu &saved = data.zerezozuList()[1];
             EXPECT_EQ(saved.name(), "Edited");
             // The clock's 5000 replaces the 1234 the edit came with.
             EXPECT_EQ(saved.updatedAt(), now);
             // The save does not fill the gap from the old decision, so B is unranked afterwards
             // although it had a rank before.
             EXPECT_EQ(saved.rank(), std::nullopt) << "every field comes from the saved one";
             EXPECT_EQ(saved.tags(), std::nullopt);
             EXPECT_EQ(data.selectedZerezozuID(), "B");
         }},
        {"existing decision from an import is stamped too",
         threeDecisions,
         Action::saveZerezozu(edited("C")),
         Source::dataImport,
         {"userDataChanged", "syncSavedRecordIDs [C]"},
         [](const UserData &data) { EXPECT_EQ(data.zerezozuList()[2].updatedAt(), now); }},
        {"existing decision from sync keeps the date it brings",
         threeDecisions,
         Action::saveZerezozu(edited("A")),
         Source::sync,
         {"userDataChanged"},
         [](const UserData &data) {
             EXPECT_EQ(data.zerezozuList()[0].name(), "Edited");
             // The date 1234 is kept because the change was made elsewhere at that time. Stamping
             // it with 5000 would make it look newer than it is.
             EXPECT_EQ(data.zerezozuList()[0].updatedAt(), date(1234));
         }},

        // ---- removeZerezozu ----
        {"removing the selected decision selects the first in the custom order",
         threeDecisions,
         Action::removeZerezozu("B"),
         Source::user,
         {"userDataChanged", "deleteUserActivity B", "syncDeletedRecordIDs [B]"},
         [](const UserData &data) {
             ASSERT_EQ(data.zerezozuList().size(), 2U);
             EXPECT_EQ(data.zerezozuList()[0].id(), "A");
             EXPECT_EQ(data.zerezozuList()[1].id(), "C");
             // A and C are left, and A holds the lower rank r[0], so the choice falls on A.
             EXPECT_EQ(data.selectedZerezozuID(), "A");
         }},
        {"removing from sync deletes the user activity but queues nothing",
         threeDecisions,
         Action::removeZerezozu("A"),
         Source::sync,
         {"userDataChanged", "deleteUserActivity A"},
         [](const UserData &data) { EXPECT_EQ(data.selectedZerezozuID(), "B") << "kept"; }},
        {"removing the last decision clears the selection",
         [] { return userData({decision("A", r[0])}, {}, "A"); },
         Action::removeZerezozu("A"),
         Source::user,
         {"userDataChanged", "deleteUserActivity A", "syncDeletedRecordIDs [A]"},
         [](const UserData &data) {
             // With no decision left there is nothing to fall back on, so the selection must
             // become empty instead of keeping the removed id.
             EXPECT_TRUE(data.zerezozuList().empty());
             EXPECT_EQ(data.selectedZerezozuID(), std::nullopt);
         }},

        // ---- reorderZerezozu ----
        {"reorder without a neighbour moves after the last",
         threeDecisions,
         Action::reorderZerezozu("A", std::nullopt),
         Source::user,
         {"userDataChanged", "syncSavedRecordIDs [A]"},
         [](const UserData &data) {
             EXPECT_EQ(data.zerezozuList()[0].id(), "A") << "the array order stays";
             // C holds the highest rank, r[2], so the new place lies between that and the open
             // end.
             EXPECT_EQ(data.zerezozuList()[0].rank(), between(r[2], std::nullopt));
             EXPECT_EQ(data.zerezozuList()[0].updatedAt(), now);
         }},
        {"reorder before an unknown id moves after the last",
         threeDecisions,
         Action::reorderZerezozu("A", "nobody"),
         Source::user,
         {"userDataChanged", "syncSavedRecordIDs [A]"},
         [](const UserData &data) {
             // An unknown neighbour is handled as no neighbour at all: the move still happens and
             // gives the same rank as in the case above.
             EXPECT_EQ(data.zerezozuList()[0].rank(), between(r[2], std::nullopt));
         }},
        {"reorder before the first places it first",
         threeDecisions,
         Action::reorderZerezozu("C", "A"),
         Source::user,
         {"userDataChanged", "syncSavedRecordIDs [C]"},
         [](const UserData &data) {
             // A is the first in rank order, so nothing lies to its left and the left side stays
             // open.
             EXPECT_EQ(data.zerezozuList()[2].rank(), between(std::nullopt, r[0]));
             // The ranked view puts C first although it is still at index 2 of the stored list.
             EXPECT_EQ(data.rankedZerezozus()[0].id(), "C");
         }},
        {"reorder between two",
         threeDecisions,
         Action::reorderZerezozu("A", "C"),
         Source::user,
         {"userDataChanged", "syncSavedRecordIDs [A]"},
         [](const UserData &data) {
             // Moving before C means between C and the one ahead of it. That is B, so the bounds
             // are r[1] and r[2].
             EXPECT_EQ(data.zerezozuList()[0].rank(), between(r[1], r[2]));
         }},
        {"reorder from sync is not stamped",
         threeDecisions,
         Action::reorderZerezozu("A", std::nullopt),
         Source::sync,
         {"userDataChanged"},
         [](const UserData &data) { EXPECT_EQ(data.zerezozuList()[0].updatedAt(), date(100)); }},

        // ---- makeKeyZerezozu, markZerezozuUsed ----
        {"make key",
         threeDecisions,
         Action::makeKeyZerezozu("C"),
         Source::user,
         {"userDataChanged"},
         [](const UserData &data) { EXPECT_EQ(data.selectedZerezozuID(), "C"); }},
        {"mark used sets the last use only",
         threeDecisions,
         Action::markZerezozuUsed("C", date(4000)),
         Source::user,
         {"userDataChanged", "syncSavedRecordIDs [C]"},
         [](const UserData &data) {
             EXPECT_EQ(data.zerezozuList()[2].lastUsedAt(), date(4000));
             // Use is not an edit: the date stays at 100 while the last use becomes 4000. The
             // decision is still queued, since the last use is synced too.
             EXPECT_EQ(data.zerezozuList()[2].updatedAt(), date(100));
         }},
        {"mark used from sync",
         threeDecisions,
         Action::markZerezozuUsed("C", date(4000)),
         Source::sync,
         {"userDataChanged"},
         [](const UserData &data) { EXPECT_EQ(data.zerezozuList()[2].lastUsedAt(), date(4000)); }},

        // ---- tags ----
        {"new tag goes before the others and selects nothing",
         threeDecisions,
         Action::saveTag(tag("V")),
         Source::user,
         {"userDataChanged", "syncSavedRecordIDs [V]"},
         [](const UserData &data) {
             ASSERT_EQ(data.tags().size(), 3U);
             // The new tag is appended at index 2, but ranks before T, which holds r[0]. Its rank
             // depends on the tags alone, not on the decisions.
             EXPECT_EQ(data.tags()[2].rank(), between(std::nullopt, r[0]));
             EXPECT_EQ(data.selectedTagID(), std::nullopt);
             EXPECT_EQ(data.selectedZerezozuID(), "B");
         }},
        {"existing tag from the user is stamped",
         threeDecisions,
         Action::saveTag(tag("U")),
         Source::user,
         {"userDataChanged", "syncSavedRecordIDs [U]"},
         [](const UserData &data) { EXPECT_EQ(data.tags()[1].updatedAt(), now); }},
        {"removing a tag strips it from the decisions that carry it",
         [] {
             // T is made the active filter first; otherwise the check that the removal clears it
             // would pass without any work done.
             UserData data = threeDecisions();
             data.setSelectedTagID("T");
             return data;
         },
         Action::removeTag("T"),
         Source::user,
         {"userDataChanged", "syncDeletedRecordIDs [T]", "syncSavedRecordIDs [A, B, C]"},
         [](const UserData &data) {
             ASSERT_EQ(data.tags().size(), 1U);
             EXPECT_EQ(data.selectedTagID(), std::nullopt);
             EXPECT_EQ(data.zerezozuList()[0].tags(), std::vector<std::string>{"U"});
             // T was B's sole tag. The result must be a list with nothing in it, which differs
             // from the missing list an edited decision has.
             EXPECT_EQ(data.zerezozuList()[1].tags(), std::vector<std::string>{})
                 << "an empty list, not none";
             EXPECT_EQ(data.zerezozuList()[2].tags(), std::vector<std::string>{"U"});
             // Losing a tag changes the decision, so each carrier is stamped and queued as well as
             // the tag's deletion.
             EXPECT_EQ(data.zerezozuList()[1].updatedAt(), now);
         }},
        {"removing a tag that only some carry saves only those",
         threeDecisions,
         Action::removeTag("U"),
         Source::user,
         {"userDataChanged", "syncDeletedRecordIDs [U]", "syncSavedRecordIDs [A, C]"},
         [](const UserData &data) {
             // B carries just T, so removing U must neither stamp it nor put it in the saved ids.
             EXPECT_EQ(data.zerezozuList()[1].updatedAt(), date(100)) << "B never had it";
         }},
        {"removing a tag nobody carries queues only its deletion",
         [] { return userData({decision("A", r[0])}, {tag("T", r[0])}); },
         Action::removeTag("T"),
         Source::user,
         {"userDataChanged", "syncDeletedRecordIDs [T]"},
         [](const UserData &data) { EXPECT_TRUE(data.tags().empty()); }},
        {"removing a tag from sync stamps nothing and queues nothing",
         threeDecisions,
         Action::removeTag("T"),
         Source::sync,
         {"userDataChanged"},
         [](const UserData &data) {
             // The tag is stripped whatever the source; a sync source only leaves out the stamp
             // and the queueing.
             EXPECT_EQ(data.zerezozuList()[0].tags(), std::vector<std::string>{"U"});
             EXPECT_EQ(data.zerezozuList()[0].updatedAt(), date(100));
         }},
        {"reorder a tag",
         threeDecisions,
         Action::reorderTag("T", std::nullopt),
         Source::user,
         {"userDataChanged", "syncSavedRecordIDs [T]"},
         [](const UserData &data) {
             // The last tag is U with rank r[1], so T goes between that and the open end.
             EXPECT_EQ(data.tags()[0].rank(), between(r[1], std::nullopt));
             EXPECT_EQ(data.tags()[0].updatedAt(), now);
         }},
        {"make key tag",
         threeDecisions,
         Action::makeKeyTag("U"),
         Source::user,
         {"userDataChanged"},
         [](const UserData &data) { EXPECT_EQ(data.selectedTagID(), "U"); }},
        {"make key tag of All keeps its id",
         threeDecisions,
         Action::makeKeyTag(std::string(Tag::allID)),
         Source::user,
         {"userDataChanged"},
         [](const UserData &data) { EXPECT_EQ(data.selectedTagID(), std::string(Tag::allID)); }},
        {"make key tag none clears the filter",
         [] {
             // A filter has to be set first, so that clearing it is a change that can be seen.
             UserData data = threeDecisions();
             data.setSelectedTagID("T");
             return data;
         },
         Action::makeKeyTag(std::nullopt),
         Source::user,
         {"userDataChanged"},
         [](const UserData &data) { EXPECT_EQ(data.selectedTagID(), std::nullopt); }},

        // ---- whole user data ----
        {"replace from an import queues the given ids",
         threeDecisions,
         Action::replaceUserData(userData({decision("X", r[0])}), {recordID("X"), recordID("Y")}),
         Source::dataImport,
         {"userDataChanged", "syncSavedRecordIDs [X, Y]"},
         [](const UserData &data) {
             // The effect lists Y although the new data holds only X: the ids are passed on as
             // given and not checked against the data.
             ASSERT_EQ(data.zerezozuList().size(), 1U);
             EXPECT_EQ(data.zerezozuList()[0].id(), "X");
             // The old selection B is gone with the old data, and no first decision is picked in
             // its place.
             EXPECT_EQ(data.selectedZerezozuID(), std::nullopt) << "taken as it is";
         }},
        {"replace without ids queues nothing",
         threeDecisions,
         Action::replaceUserData(UserData(), {}),
         Source::user,
         {"userDataChanged"},
         [](const UserData &data) { EXPECT_TRUE(data.zerezozuList().empty()); }},
        {"replace from sync queues nothing",
         threeDecisions,
         Action::replaceUserData(UserData(), {recordID("X")}),
         Source::sync,
         {"userDataChanged"},
         [](const UserData &) {}},
        {"one unranked tag ranks everything anew, also from sync",
         [] {
             // The given ranks run against the list: by rank the order would be C, B, A. The
             // result follows the list instead, so A gets r[0] and C gets r[2]. The decisions are
             // ranked anew although only tag U lacks a rank.
             return userData({decision("A", "0|zzzzzz:"), decision("B", "0|aaaaaa:"),
                              decision("C", "0|000001:")},
                             {tag("T", "0|y:"), tag("U")});
         },
         Action::initializeRanksIfNeeded(),
         Source::sync,
         {"userDataChanged", "syncSavedRecordIDs [A, B, C, T, U]"},
         [](const UserData &data) {
             for (std::size_t i = 0; i < 3; ++i) {
                 EXPECT_EQ(data.zerezozuList()[i].rank(), r[i]) << "decision " << i;
                 // Ranking leaves the dates at 100, so it does not pass for an edit by the user,
                 // yet each item is queued even though the source is sync.
                 EXPECT_EQ(data.zerezozuList()[i].updatedAt(), date(100)) << "not stamped";
             }
             EXPECT_EQ(data.tags()[0].rank(), r[0]);
             EXPECT_EQ(data.tags()[1].rank(), r[1]);
         }},
        {"an unranked decision ranks from scratch in list order",
         [] {
             // A already holds a rank, r[2], but keeps none of it: one gap in the list is enough
             // to start over, and A moves down to r[0].
             return userData({decision("A", r[2]), decision("B")}, {});
         },
         Action::initializeRanksIfNeeded(),
         Source::rankMigration,
         {"userDataChanged", "syncSavedRecordIDs [A, B]"},
         [](const UserData &data) {
             EXPECT_EQ(data.zerezozuList()[0].rank(), r[0]);
             EXPECT_EQ(data.zerezozuList()[1].rank(), r[1]);
         }},
        {"clear all record data",
         [] {
             UserData data = threeDecisions();
             // The list is copied, changed and set back, because the getter's result is not edited
             // in place here.
             std::vector<Zerezozu> list = data.zerezozuList();
             list[0].setRecordData(Bytes{1, 2, 3});
             data.setZerezozuList(list);
             std::vector<Tag> tags = data.tags();
             tags[1].setRecordData(Bytes{4});
             data.setTags(tags);
             return data;
         },
         Action::clearAllRecordData(),
         Source::sync,
         {"userDataChanged"},
         [](const UserData &data) {
             // One decision and one tag held bytes before, so both lists have to be walked for
             // this to pass.
             EXPECT_EQ(data.zerezozuList()[0].recordData(), std::nullopt);
             EXPECT_EQ(data.tags()[1].recordData(), std::nullopt);
         }},
        {"clear all record data of an empty store still changes",
         empty,
         Action::clearAllRecordData(),
         Source::user,
         {"userDataChanged"},
         [](const UserData &) {}},
        {"clear user data also clears the selection and the spin offset",
         [] {
             // A selected decision, a filter and an offset are added to the lists, so a clear that
             // only emptied the lists would leave something behind.
             UserData data = threeDecisions();
             data.setSpinOffset(0.5f);
             data.setSelectedTagID("T");
             return data;
         },
         Action::clearUserData(),
         Source::user,
         {"userDataChanged"},
         [](const UserData &data) { EXPECT_EQ(json(data), json(UserData())); }},
    };
}

// Actions that find nothing to do: no effects, and the very same state back.
std::vector<Case> noOpCases() {
    // These rows leave out effects and check, which default to empty. Their test compares the
    // returned state with the input and does not call the check.
    return {
        {"remove an unknown decision", threeDecisions, Action::removeZerezozu("X"), Source::user},
        {"reorder an unknown decision", threeDecisions, Action::reorderZerezozu("X", "A"),
         Source::user},
        {"make an unknown decision key", threeDecisions, Action::makeKeyZerezozu("X"),
         Source::user},
        {"mark an unknown decision used", threeDecisions, Action::markZerezozuUsed("X", now),
         Source::user},
        {"remove the All tag", threeDecisions, Action::removeTag(std::string(Tag::allID)),
         Source::user},
        {"remove an unknown tag", threeDecisions, Action::removeTag("X"), Source::user},
        {"reorder an unknown tag", threeDecisions, Action::reorderTag("X", std::nullopt),
         Source::user},
        {"make an unknown tag key", threeDecisions, Action::makeKeyTag("X"), Source::user},
        {"rank when everything is ranked", threeDecisions, Action::initializeRanksIfNeeded(),
         Source::rankMigration},
        {"rank an empty store", [] { return UserData(); }, Action::initializeRanksIfNeeded(),
         Source::user},
    };
}

class ZerezozuStoreReducerTest : public ::testing::Test {
protected:
    // The fixed clock makes stamps predictable. One reducer serves all rows of a loop, so a row
    // would also notice state carried over from an earlier one.
    ZerezozuStoreReducer reducer{[] { return now; }};
};

} // namespace

TEST_F(ZerezozuStoreReducerTest, EachActionGivesItsDataAndEffects) {
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name + " (" + std::string(name(c.source)) + ")");
        // The input is shared and constant, as the reducer takes it. Its text is kept before the
        // call so that a change made to it in place can be found afterwards.
        const auto input = std::make_shared<const UserData>(c.given());
        const std::string before = json(*input);

        const ZerezozuStoreReducerOutput output = reducer.reduce(input, c.action, c.source);

        EXPECT_EQ(descriptions(output.effects), c.effects);
        // The check dereferences the state, so an empty pointer has to stop here. Unlike an
        // assertion inside a check, this one ends the whole test and the rows that follow do not
        // run.
        ASSERT_TRUE(output.userData);
        c.expect(*output.userData);
        EXPECT_EQ(json(*input), before) << "the input never changes";
    }
}

TEST_F(ZerezozuStoreReducerTest, AnActionWithNothingToDoReturnsTheSameStateAndNoEffects) {
    for (const Case &c : noOpCases()) {
        SCOPED_TRACE(c.name);
        const auto input = std::make_shared<const UserData>(c.given());
        const ZerezozuStoreReducerOutput output = reducer.reduce(input, c.action, c.source);
        EXPECT_TRUE(output.effects.empty());
        // This compares pointers, not contents. Getting the same object back is how a caller can
        // tell cheaply that nothing happened; an equal copy would fail here.
        EXPECT_EQ(output.userData, input);
    }
}

TEST_F(ZerezozuStoreReducerTest, RankFailuresThrowAndChangeNothing) {
    // A stored rank that does not parse as a base-36 key.
    const auto broken = std::make_shared<const UserData>(
        userData({decision("A", "not a rank"), decision("B", "0|#:")}, {tag("T", "x")}));
    const std::string before = json(*broken);
    // Each of these needs a rank computed from stored ones. T is the only tag, so for its reorder
    // the rank to parse is its own, x.
    const std::vector<Action> failing{
        Action::saveZerezozu(newDecision()),
        Action::reorderZerezozu("A", "B"),
        Action::saveTag(tag("V")),
        Action::reorderTag("T", std::nullopt),
    };
    for (const Action &action : failing) {
        SCOPED_TRACE(std::string(action.caseName()));
        EXPECT_THROW(reducer.reduce(broken, action, Source::user), ZerezozuCore::LexoRankError);
    }
    // No call returned an output, so the input is all that is left to look at, and it must be as
    // it was before the four throws.
    EXPECT_EQ(json(*broken), before);

    // Saving an existing decision computes no rank, so it goes through.
    EXPECT_NO_THROW(reducer.reduce(broken, Action::saveZerezozu(edited("A")), Source::user));
}

TEST_F(ZerezozuStoreReducerTest, SavingAnUnrankedDecisionKeepsItUnrankedUntilTheNextRanking) {
    const auto input = std::make_shared<const UserData>(threeDecisions());
    // The output of this step is the input of the next, in the way a store hands its state from
    // one action to another.
    const ZerezozuStoreReducerOutput saved =
        reducer.reduce(input, Action::saveZerezozu(edited("A")), Source::user);
    EXPECT_EQ(saved.userData->zerezozuList()[0].rank(), std::nullopt);

    const ZerezozuStoreReducerOutput ranked =
        reducer.reduce(saved.userData, Action::initializeRanksIfNeeded(), Source::rankMigration);
    // The two effects are the change of data and the queueing of the ranked items. The count is
    // asserted first because a no-op returns none.
    ASSERT_EQ(ranked.effects.size(), 2U);
    // B and C already had the scratch ranks and come out with the same values; A gets r[0] back
    // because it is still first in the list.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ranked.userData->zerezozuList()[i].rank(), r[i]);
    }
    EXPECT_EQ(ranked.userData->tags()[0].rank(), r[0]) << "tags are ranked anew as well";
}

TEST_F(ZerezozuStoreReducerTest, RecordIDsNameTheItemInTheSharedZoneOfTheCurrentUser) {
    // The function is static and builds the id from the name alone. Zone and owner are part of the
    // id, so a change to either would name a different record.
    const Platform::Cloud::RecordID id = ZerezozuStoreReducer::recordID("ABC");
    EXPECT_EQ(id.recordName, "ABC");
    EXPECT_EQ(id.zoneID.zoneName, "Zerezozu");
    EXPECT_EQ(id.zoneID.ownerName, Platform::Cloud::RecordZoneID::currentUserDefaultName);
}
