#include "Platform/Cloud/CloudDatabase.h"
#include "Platform/Cloud/CloudError.h"
#include "Platform/Cloud/SystemFields.h"
#include "tests/Platform/Cloud/CloudTestSupport.h"
#include "tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace Platform::Cloud;
using namespace CloudTestSupport;
using Code = CloudError::Code;

namespace {

std::optional<Code> codeOfSaving(CloudDatabase &database, const Record &record) {
    try {
        database.saveRecord(record);
    } catch (const CloudError &error) {
        return error.code();
    }
    return std::nullopt;
}

std::string valueOf(const Record &record) {
    return record.encryptedValues().get<std::string>("value").value_or("");
}

class CloudDatabaseTest : public ::testing::Test {
protected:
    TemporaryFolder folder{"cloud-database"};
    CloudDatabase database{folder.path() / "records.sqlite"};
};

} // namespace

TEST_F(CloudDatabaseTest, SavesAreConditionalOnTheChangeTag) {
    EXPECT_EQ(codeOfSaving(database, record("A")), Code::zoneNotFound);
    database.saveZone(zone());

    const Record first = database.saveRecord(record("A", "one"));
    const auto firstTag = changeTagOf(first);
    ASSERT_TRUE(firstTag);
    EXPECT_EQ(database.record(recordID("A"))->encryptedValues(), first.encryptedValues());

    // An edit of the version last seen is accepted with a new tag.
    Record edit = first;
    edit.encryptedValues().set("value", RecordValue(std::string("two")));
    const Record second = database.saveRecord(edit);
    EXPECT_NE(changeTagOf(second), firstTag);

    // An edit of an older version, or a new record over an existing one, is refused with the
    // server's copy.
    for (const Record &stale : {first, record("A", "new")}) {
        try {
            database.saveRecord(stale);
            ADD_FAILURE() << "a stale save was accepted";
        } catch (const CloudError &error) {
            EXPECT_EQ(error.rawCode(), 14);
            ASSERT_TRUE(error.serverRecord());
            EXPECT_EQ(valueOf(*error.serverRecord()), "two");
            EXPECT_EQ(changeTagOf(*error.serverRecord()), changeTagOf(second));
        }
    }

    // A tag of a record that is gone.
    database.deleteRecord(recordID("A"));
    EXPECT_EQ(codeOfSaving(database, second), Code::unknownItem);
    EXPECT_FALSE(database.record(recordID("A")));

    // Out of space, then space again.
    database.setQuotaFull(true);
    EXPECT_EQ(codeOfSaving(database, record("B")), Code::quotaExceeded);
    database.setQuotaFull(false);
    EXPECT_EQ(codeOfSaving(database, record("B")), std::nullopt);
}

TEST_F(CloudDatabaseTest, ZoneChangesComeInOrderInBoundedBatchesAndDeletionsReplaceRecords) {
    database.saveZone(zone());
    const std::int64_t start = database.currentSequence();
    for (const char *name : {"A", "B", "C", "D", "E"}) {
        database.saveRecord(record(name));
    }
    database.deleteRecord(recordID("B"));
    database.deleteRecord(recordID("nothing")); // gone already: no change

    std::vector<std::string> seen;
    std::int64_t token = start;
    int batches = 0;
    bool more = true;
    while (more) {
        const auto changes = database.zoneChanges(zone(), token, 2);
        EXPECT_LE(changes.modifications.size() + changes.deletions.size(), 2U);
        for (const Record &modified : changes.modifications) {
            seen.push_back(modified.recordID().recordName);
        }
        for (const auto &deletion : changes.deletions) {
            seen.push_back("-" + deletion.recordID.recordName + ":" + deletion.recordType);
        }
        EXPECT_GT(changes.token, token);
        token = changes.token;
        more = changes.moreComing;
        ++batches;
    }
    EXPECT_EQ(batches, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "C", "D", "E", "-B:Thing"}));
    EXPECT_TRUE(database.zoneChanges(zone(), token, 10).modifications.empty());

    // Saved again, the record is a modification only: no deletion of it is left to replay.
    database.saveRecord(record("B"));
    const auto again = database.zoneChanges(zone(), start, 100);
    EXPECT_TRUE(again.deletions.empty());
    EXPECT_EQ(again.modifications.size(), 5U);
}

TEST_F(CloudDatabaseTest, TwoDevicesOnOneFileSeeEachOthersChangesAndZoneDeletions) {
    CloudDatabase other(database.file());
    database.saveZone(zone());
    database.saveRecord(record("A", "from this one"));
    const std::int64_t seen = other.currentSequence();
    EXPECT_EQ(valueOf(*other.record(recordID("A"))), "from this one");

    other.deleteZone(zone(), /*purged=*/true);
    const auto changes = database.databaseChanges(seen);
    ASSERT_EQ(changes.deletedZones.size(), 1U);
    EXPECT_EQ(changes.deletedZones[0].zoneID, zone());
    EXPECT_TRUE(changes.deletedZones[0].purged);
    EXPECT_FALSE(database.hasZone(zone()));
    EXPECT_TRUE(database.databaseChanges(0).deletedZones.empty()) << "nothing to delete yet";
    EXPECT_EQ(codeOfSaving(database, record("A")), Code::zoneNotFound);

    // Made again, the zone is new and empty.
    database.saveZone(zone());
    EXPECT_EQ(database.databaseChanges(changes.token).modifiedZones, std::vector{zone()});
    EXPECT_TRUE(database.zoneChanges(zone(), 0, 10).modifications.empty());
}

TEST_F(CloudDatabaseTest, ValuesReadBackAsTheKindTheyWereWrittenAs) {
    database.saveZone(zone());
    Record written("Thing", recordID("A"));
    RecordValues &values = written.encryptedValues();
    values.set("flag", RecordValue(true));
    values.set("count", RecordValue(std::int64_t{7}));
    values.set("ratio", RecordValue(0.25));
    values.set("date", RecordValue(ZerezozuCore::Date::fromTimeIntervalSinceReferenceDate(12.5)));
    values.set("bytes", RecordValue(ZerezozuCore::Bytes{0, 1, 255}));
    values.set("texts", RecordValue(std::vector<std::string>{"x", "", "\"y\""}));
    written.values().set("refs", RecordValue(std::vector<Reference>{
                                     {recordID("T1"), Reference::Action::none},
                                     {recordID("T2"), Reference::Action::deleteSelf}}));
    database.saveRecord(written);

    const Record read = *database.record(recordID("A"));
    EXPECT_EQ(read.encryptedValues(), written.encryptedValues());
    EXPECT_EQ(read.values(), written.values());
    EXPECT_EQ(read.recordType(), "Thing");
}

TEST_F(CloudDatabaseTest, OneRequestJudgesEachChangeOnItsOwnAndKeepsNothingWhenItFails) {
    database.saveZone(zone());
    const Record taken = database.saveRecord(record("taken", "theirs"));
    const std::int64_t before = database.currentSequence();

    // A refused save in the middle leaves the others of the request in place.
    const CloudDatabase::Modifications done = database.modifyRecords(
        {record("A", "a"), record("taken", "mine"), record("B", "b")}, {recordID("gone")});
    ASSERT_EQ(done.saves.size(), 3U);
    EXPECT_TRUE(std::holds_alternative<Record>(done.saves[0]));
    ASSERT_TRUE(std::holds_alternative<CloudError>(done.saves[1]));
    EXPECT_EQ(std::get<CloudError>(done.saves[1]).code(), Code::serverRecordChanged);
    EXPECT_TRUE(std::holds_alternative<Record>(done.saves[2]));
    ASSERT_EQ(done.deletions.size(), 1U);
    EXPECT_FALSE(done.deletions[0]) << "a record that is gone counts as deleted";
    EXPECT_EQ(valueOf(*database.record(recordID("B"))), "b");
    EXPECT_EQ(valueOf(*database.record(recordID("taken"))), "theirs");
    EXPECT_EQ(database.currentSequence(), before + 2) << "the refused save took no number";

    // A request that fails as a whole (the disk is full) keeps none of its changes.
    database.setDiskFull(true);
    std::vector<Record> large;
    for (const char *name : {"C", "D", "E"}) {
        large.push_back(record(name, std::string(64 * 1024, 'x')));
    }
    try {
        database.modifyRecords(large, {recordID("A")});
        ADD_FAILURE() << "a request on a full disk went through";
    } catch (const CloudError &error) {
        EXPECT_EQ(error.code(), Code::internalError) << error.what();
    }
    database.setDiskFull(false);
    EXPECT_FALSE(database.record(recordID("C")));
    EXPECT_TRUE(database.record(recordID("A")));
    EXPECT_EQ(database.currentSequence(), before + 2);
    EXPECT_EQ(changeTagOf(*database.record(recordID("taken"))), changeTagOf(taken));
}
