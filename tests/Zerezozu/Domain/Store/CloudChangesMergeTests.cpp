// What a batch of cloud changes does to the user's data, worked out alone: the tag rule above
// all, where a tag that is deleted and one that has come back under its old id must not be told
// apart by accident.
#include "Platform/Cloud/SystemFields.h"
#include "Zerezozu/Domain/Store/CloudChangesMerge.h"
#include "Zerezozu/Domain/Store/Syncable.h"
#include "tests/Zerezozu/Domain/Store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Platform::Cloud::Record;
using ZerezozuCore::Tag;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;

namespace {

CloudChangesMerge::Lookup lookupIn(const UserData &data) {
    return {
        .decision = [&data](std::string_view id) -> const Zerezozu * {
            for (const Zerezozu &zerezozu : data.zerezozuList()) {
                if (zerezozu.id() == id) {
                    return &zerezozu;
                }
            }
            return nullptr;
        },
        .tag = [&data](std::string_view id) -> const Tag * {
            for (const Tag &tag : data.tags()) {
                if (tag.id() == id) {
                    return &tag;
                }
            }
            return nullptr;
        },
    };
}

// A decision as another device sends it, later than anything here.
Record fromCloud(const std::string &id, std::vector<std::string> tags) {
    Zerezozu zerezozu = StoreTest::decision(id, "0|hzzzzz:", std::move(tags));
    zerezozu.setUpdatedAt(StoreTest::date(500));
    return makeRecord(zerezozu);
}

std::vector<std::string> tagsOf(const ZerezozuStoreAction &action, const std::string &id) {
    const auto &apply = std::get<ZerezozuStoreAction::ApplySyncChanges>(action.value());
    for (const Zerezozu &zerezozu : apply.savedZerezozus) {
        if (zerezozu.id() == id) {
            return zerezozu.tags().value_or(std::vector<std::string>());
        }
    }
    return {"(not saved)"};
}

std::vector<std::string> names(const std::vector<Platform::Cloud::RecordID> &ids) {
    std::vector<std::string> result;
    for (const auto &id : ids) {
        result.push_back(id.recordName);
    }
    return result;
}

} // namespace

TEST(CloudChangesMergeTest, ADeletedTagIsDroppedFromDecisionsUnlessItIsBack) {
    struct Case {
        const char *name;
        std::vector<Tag> held;            // the store's tags
        std::vector<Record> tagRecords;   // tags in the same batch
        std::vector<std::string> deleted; // remembered as deleted
        std::vector<std::string> expectedTags;
        std::vector<std::string> expectedResend;
    };
    const std::vector<Case> cases{
        {"deleted and gone: dropped, and sent again without it",
         {StoreTest::tag("Work", "0|h00000:")},
         {},
         {"Food"},
         {"Work"},
         {"Lunch"}},
        {"deleted, then restored under its old id: kept",
         {StoreTest::tag("Food", "0|h00000:"), StoreTest::tag("Work", "0|h00001:")},
         {},
         {"Food"},
         {"Food", "Work"},
         {}},
        {"deleted here, brought back by the same batch: kept",
         {StoreTest::tag("Work", "0|h00000:")},
         {makeRecord(StoreTest::tag("Food", "0|h00001:"))},
         {"Food"},
         {"Food", "Work"},
         {}},
        {"never deleted: kept", {}, {}, {}, {"Food", "Work"}, {}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const UserData data = StoreTest::userData({}, test.held);
        LocalStore::CloudChanges changes;
        changes.records = test.tagRecords;
        changes.records.push_back(fromCloud("Lunch", {"Food", "Work"}));
        changes.deletedTagIDs = test.deleted;

        const CloudChangesMerge merge = CloudChangesMerge::make(data, lookupIn(data), changes);
        ASSERT_TRUE(merge.action);
        EXPECT_EQ(tagsOf(*merge.action, "Lunch"), test.expectedTags);
        EXPECT_EQ(names(merge.resend), test.expectedResend);
    }
}

TEST(CloudChangesMergeTest,
     ATagDeletedByTheBatchLeavesEveryDecisionThatNamedItAndThoseAreSentAgain) {
    const UserData data = StoreTest::userData(
        {StoreTest::decision("Home", "0|h00000:", std::vector<std::string>{"Food"}),
         StoreTest::decision("Gone", "0|h00001:", std::vector<std::string>{"Food"}),
         StoreTest::decision("Plain", "0|h00002:")},
        {StoreTest::tag("Food", "0|h00000:")});
    LocalStore::CloudChanges changes;
    changes.records = {fromCloud("Lunch", {"Food"})};
    changes.deletedRecordIDs = {SyncableRecords::recordID("Food"),
                                SyncableRecords::recordID("Gone")};

    const CloudChangesMerge merge = CloudChangesMerge::make(data, lookupIn(data), changes);
    ASSERT_TRUE(merge.action);
    EXPECT_EQ(merge.removedTagIDs, std::vector<std::string>{"Food"});
    // The removed decision is not sent again; the one that stays and the one just fetched are.
    EXPECT_EQ(names(merge.resend), (std::vector<std::string>{"Lunch", "Home"}));
    const auto &apply = std::get<ZerezozuStoreAction::ApplySyncChanges>(merge.action->value());
    EXPECT_EQ(apply.removedIDs, (std::vector<std::string>{"Food", "Gone"}));
}

TEST(CloudChangesMergeTest, ASentRecordOnlyUpdatesAModelThatIsStillHere) {
    const UserData data = StoreTest::userData({StoreTest::decision("Kept", "0|h00000:")});
    LocalStore::CloudChanges changes;
    changes.origin = LocalStore::RecordOrigin::sent;
    changes.records = {fromCloud("Kept", {}), fromCloud("DeletedMeanwhile", {})};

    const CloudChangesMerge merge = CloudChangesMerge::make(data, lookupIn(data), changes);
    ASSERT_TRUE(merge.action);
    const auto &apply = std::get<ZerezozuStoreAction::ApplySyncChanges>(merge.action->value());
    ASSERT_EQ(apply.savedZerezozus.size(), 1U);
    EXPECT_EQ(apply.savedZerezozus.front().id(), "Kept");

    // Nothing at all: no action to dispatch.
    const CloudChangesMerge nothing =
        CloudChangesMerge::make(data, lookupIn(data), LocalStore::CloudChanges{});
    EXPECT_FALSE(nothing.action);
}

// A device that fetches back what it has just sent (or fetched) finds each record's version in
// its models already: those records change nothing and make no store change. Another version
// of a record, or one of a record the store does not hold, is merged as ever.
TEST(CloudChangesMergeTest, AFetchedRecordOfTheVersionTheStoreHoldsChangesNothing) {
    using Platform::Cloud::SystemFields;
    const auto fields = [](const std::string &id, const std::string &changeTag, double modified) {
        return SystemFields{std::string(Syncable<Zerezozu>::recordType),
                            SyncableRecords::recordID(id), changeTag, StoreTest::date(100),
                            StoreTest::date(modified)}
            .archived();
    };
    const auto fetched = [](const std::string &id, ZerezozuCore::Bytes systemFields) {
        Record record = fromCloud(id, {});
        record.setSystemFields(std::move(systemFields));
        return record;
    };
    Zerezozu sent = StoreTest::decision("Sent", "0|h00000:");
    sent.setRecordData(fields("Sent", "t1", 200));
    Zerezozu changed = StoreTest::decision("Changed", "0|h00001:");
    changed.setRecordData(fields("Changed", "t1", 200));
    const UserData data = StoreTest::userData({sent, changed});

    struct Case {
        const char *name;
        std::vector<Record> records;
        std::vector<std::string> saved;
    };
    const std::vector<Case> cases{
        {"the archive it holds", {fetched("Sent", fields("Sent", "t1", 200))}, {}},
        {"the same change tag, other dates", {fetched("Sent", fields("Sent", "t1", 300))}, {}},
        {"another version beside it",
         {fetched("Sent", fields("Sent", "t1", 200)),
          fetched("Changed", fields("Changed", "t2", 300))},
         {"Changed"}},
        {"a record the store lacks", {fetched("New", fields("New", "t1", 200))}, {"New"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        LocalStore::CloudChanges changes;
        changes.records = test.records;
        const CloudChangesMerge merge = CloudChangesMerge::make(data, lookupIn(data), changes);
        if (test.saved.empty()) {
            EXPECT_FALSE(merge.action);
            continue;
        }
        ASSERT_TRUE(merge.action);
        const auto &apply = std::get<ZerezozuStoreAction::ApplySyncChanges>(merge.action->value());
        std::vector<std::string> saved;
        for (const Zerezozu &zerezozu : apply.savedZerezozus) {
            saved.push_back(zerezozu.id());
        }
        EXPECT_EQ(saved, test.saved);
    }
}
