#include "Platform/Cloud/SystemFields.h"
#include "Zerezozu/Domain/Store/Syncable.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/Option.h"
#include "tests/ZerezozuCore/Dates.h"

#include <gtest/gtest.h>

using Platform::Cloud::Record;
using Platform::Cloud::RecordValue;
using Platform::Cloud::Reference;
using Platform::Cloud::SystemFields;
using ZerezozuCore::Date;
using ZerezozuCore::Option;
using ZerezozuCore::Tag;
using ZerezozuCore::Zerezozu;

using ZerezozuCore::Testing::at;

namespace {

Zerezozu lunch() {
    return Zerezozu(
        {.id = "D1",
         .icon = "🍜",
         .name = "Lunch",
         .options = {Option({.id = "o1", .name = "Noodles"}), Option({.id = "o2", .name = "Rice"})},
         .tags = std::vector<std::string>{"T1", "T2"},
         .allowRepeats = false,
         .language = "en",
         .createdAt = at(10),
         .updatedAt = at(20),
         .lastUsedAt = at(30),
         .rank = "0|hzzzzz:"});
}

// A record as the server hands it back: saved, with system fields.
Record serverRecord(std::string type, std::string name, std::string changeTag = "t9") {
    Record record(type, SyncableRecords::recordID(name));
    record.setSystemFields(
        SystemFields{type, record.recordID(), std::move(changeTag), at(1), at(2)}.archived());
    return record;
}

} // namespace

TEST(SyncableTest, ADecisionRecordKeepsEveryValueEncryptedButItsTagReferences) {
    Zerezozu decision = lunch();
    const Record record = makeRecord(decision);
    EXPECT_EQ(record.recordType(), "Zerezozu");
    EXPECT_EQ(record.recordID(), SyncableRecords::recordID("D1"));
    EXPECT_EQ(record.recordID().zoneID.zoneName, "Zerezozu");
    EXPECT_EQ(record.encryptedValues().keys(),
              (std::vector<std::string>{"allowRepeats", "createdAt", "icon", "language",
                                        "lastUsedAt", "name", "options", "rank", "updatedAt"}));
    EXPECT_EQ(record.values().keys(), std::vector<std::string>{"tags"});
    EXPECT_EQ(record.values().get<std::vector<Reference>>("tags"),
              (std::vector<Reference>{{SyncableRecords::recordID("T1"), Reference::Action::none},
                                      {SyncableRecords::recordID("T2"), Reference::Action::none}}));
    EXPECT_EQ(record.encryptedValues().get<std::vector<std::string>>("options")->size(), 2U);

    // Read back, it is the same decision.
    const Zerezozu back = Syncable<Zerezozu>::fromRecord(record);
    EXPECT_EQ(ZerezozuCore::JsonEncoder().encode(back),
              ZerezozuCore::JsonEncoder().encode(decision));

    // Unset fields travel as missing keys; an empty tag list is still a list.
    decision.setIcon(std::nullopt);
    decision.setLastUsedAt(std::nullopt);
    decision.setTags(std::nullopt);
    Record cleared = record;
    Syncable<Zerezozu>::write(decision, cleared);
    EXPECT_FALSE(cleared.encryptedValues().contains("icon"));
    EXPECT_FALSE(cleared.encryptedValues().contains("lastUsedAt"));
    EXPECT_FALSE(cleared.values().contains("tags"));
    decision.setTags(std::vector<std::string>{});
    Syncable<Zerezozu>::write(decision, cleared);
    EXPECT_EQ(cleared.values().get<std::vector<Reference>>("tags"), std::vector<Reference>{});
}

TEST(SyncableTest, ATagRecordHoldsItsValuesEncryptedAndReadsBack) {
    Tag tag("T1", "Food", "#FF0000", "0|i00000:");
    tag.setCreatedAt(at(5));
    tag.setUpdatedAt(at(6));
    const Record record = makeRecord(tag);
    EXPECT_EQ(record.recordType(), "Tag");
    EXPECT_TRUE(record.values().empty());
    EXPECT_EQ(record.encryptedValues().keys(),
              (std::vector<std::string>{"color", "createdAt", "name", "rank", "updatedAt"}));
    const Tag back = Syncable<Tag>::fromRecord(record);
    EXPECT_EQ(ZerezozuCore::JsonEncoder().encode(back), ZerezozuCore::JsonEncoder().encode(tag));
}

TEST(SyncableTest, ARecordLackingAKeyClearsSomeDecisionFieldsButNeverATagField) {
    // What each model keeps when the record it merges lacks the key.
    const struct {
        const char *key;
        const char *decisionAfter; // the decision's field after the merge
        const char *tagAfter;      // the tag's field after the merge ("-": the tag has none)
    } rows[] = {
        {"name", "kept", "kept"},      {"icon", "none", "-"},         {"color", "-", "kept"},
        {"options", "kept", "-"},      {"tags", "empty list", "-"},   {"rank", "kept", "kept"},
        {"createdAt", "none", "kept"}, {"updatedAt", "none", "kept"}, {"lastUsedAt", "none", "-"},
        {"language", "kept", "-"},     {"allowRepeats", "kept", "-"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.key);
        const Zerezozu before = lunch();
        Record record = makeRecord(before);
        record.encryptedValues().remove(row.key);
        record.values().remove(row.key);
        Zerezozu merged = before;
        merged.setName("Local");
        merged.setOptions({});
        Syncable<Zerezozu>::merge(merged, record);
        const std::string key = row.key;
        std::string decisionAfter = "taken";
        if (key == "name") {
            decisionAfter = merged.name() == "Local" ? "kept" : "taken";
        } else if (key == "icon") {
            decisionAfter = merged.icon() ? "taken" : "none";
        } else if (key == "options") {
            decisionAfter = merged.options().empty() ? "kept" : "taken";
        } else if (key == "tags") {
            decisionAfter = merged.tags() && merged.tags()->empty() ? "empty list" : "other";
        } else if (key == "rank") {
            decisionAfter = merged.rank() == before.rank() ? "kept" : "other";
        } else if (key == "createdAt") {
            decisionAfter = merged.createdAt() ? "taken" : "none";
        } else if (key == "updatedAt") {
            decisionAfter = merged.updatedAt() ? "taken" : "none";
        } else if (key == "lastUsedAt") {
            decisionAfter = merged.lastUsedAt() ? "taken" : "none";
        } else if (key == "language") {
            decisionAfter = merged.language() == "en" ? "kept" : "other";
        } else if (key == "allowRepeats") {
            decisionAfter = merged.allowRepeats() == false ? "kept" : "other";
        }
        if (std::string(row.decisionAfter) != "-") {
            EXPECT_EQ(decisionAfter, row.decisionAfter);
        }

        if (std::string(row.tagAfter) == "-") {
            continue;
        }
        Tag tag("T1", "Local", "#00FF00", "0|aaaaaa:");
        tag.setCreatedAt(at(1));
        tag.setUpdatedAt(at(2));
        Tag server("T1", "Server", "#0000FF", "0|bbbbbb:");
        server.setCreatedAt(at(3));
        server.setUpdatedAt(at(4));
        Record tagRecord = makeRecord(server);
        tagRecord.encryptedValues().remove(row.key);
        Syncable<Tag>::merge(tag, tagRecord);
        const bool kept = (key == "name" && tag.name() == "Local") ||
                          (key == "color" && tag.color() == "#00FF00") ||
                          (key == "rank" && tag.rank() == "0|aaaaaa:") ||
                          (key == "createdAt" && tag.createdAt() == at(1)) ||
                          (key == "updatedAt" && tag.updatedAt() == at(2));
        EXPECT_TRUE(kept);
        EXPECT_EQ(tag.name(), key == "name" ? "Local" : "Server") << "the other keys are taken";
    }
}

TEST(SyncableTest, TheLaterChangeWinsAndTheLaterUseIsKept) {
    const std::optional<Date> none;
    const struct {
        const char *description;
        std::optional<Date> localUpdated, localUsed, serverUpdated, serverUsed;
        bool serverFields;
        std::optional<Date> usedAfter;
    } cases[] = {
        {"a later server change wins", at(10), at(5), at(20), at(6), true, at(6)},
        {"a later change keeps a later local use", at(10), at(9), at(20), at(6), true, at(9)},
        {"a later change without a use keeps the local use", at(10), at(9), at(20), none, true,
         at(9)},
        {"a tie keeps the local fields, takes a later use", at(20), at(5), at(20), at(7), false,
         at(7)},
        {"an older server change loses", at(30), at(5), at(20), at(4), false, at(5)},
        {"a server record without a date never wins", at(10), none, none, at(3), false, at(3)},
        {"neither has a date: local fields stay", none, none, none, none, false, none},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.description);
        Zerezozu local = lunch();
        local.setName("Local");
        local.setUpdatedAt(testCase.localUpdated);
        local.setLastUsedAt(testCase.localUsed);
        Zerezozu remote = lunch();
        remote.setName("Server");
        remote.setUpdatedAt(testCase.serverUpdated);
        remote.setLastUsedAt(testCase.serverUsed);
        Record record = serverRecord("Zerezozu", "D1");
        Syncable<Zerezozu>::write(remote, record);

        Syncable<Zerezozu>::update(local, record);
        EXPECT_EQ(local.name(), testCase.serverFields ? "Server" : "Local");
        EXPECT_EQ(local.lastUsedAt(), testCase.usedAfter);
        EXPECT_EQ(local.recordData(), record.systemFields()) << "the server's system fields";

        Tag tag("T1", "Local");
        tag.setUpdatedAt(testCase.localUpdated);
        Tag serverTag("T1", "Server");
        serverTag.setUpdatedAt(testCase.serverUpdated);
        Record tagRecord = serverRecord("Tag", "T1");
        Syncable<Tag>::write(serverTag, tagRecord);
        Syncable<Tag>::update(tag, tagRecord);
        EXPECT_EQ(tag.name(), testCase.serverFields ? "Server" : "Local");
        EXPECT_EQ(tag.recordData(), tagRecord.systemFields());
    }
}

TEST(SyncableTest, ARecordToSendCarriesTheLastSeenChangeTagWhenThereIsOne) {
    Zerezozu decision = lunch();
    EXPECT_FALSE(Platform::Cloud::changeTagOf(makeRecord(decision))) << "never sent: a new record";

    decision.setRecordData(serverRecord("Zerezozu", "D1", "tag-7").systemFields());
    decision.setName("Renamed");
    const Record again = makeRecord(decision);
    EXPECT_EQ(Platform::Cloud::changeTagOf(again), "tag-7");
    EXPECT_EQ(again.encryptedValues().get<std::string>("name"), "Renamed");

    decision.setRecordData(ZerezozuCore::Bytes{'n', 'o', 'p', 'e'});
    const Record fresh = makeRecord(decision);
    EXPECT_FALSE(Platform::Cloud::changeTagOf(fresh));
    EXPECT_EQ(fresh.recordID(), SyncableRecords::recordID("D1"));
    EXPECT_EQ(fresh.recordType(), "Zerezozu");
}

TEST(SyncableTest, MalformedOptionsAreDroppedAndTheRestKeepTheirOrder) {
    Record record = makeRecord(lunch());
    std::vector<std::string> options =
        *record.encryptedValues().get<std::vector<std::string>>("options");
    options.insert(options.begin() + 1, "{not an option");
    record.encryptedValues().set("options", RecordValue(options));
    record.encryptedValues().set("name", RecordValue(std::int64_t{5})); // wrong kind: missing
    const Zerezozu read = Syncable<Zerezozu>::fromRecord(record);
    ASSERT_EQ(read.options().size(), 2U);
    EXPECT_EQ(read.options()[0].name(), "Noodles");
    EXPECT_EQ(read.options()[1].name(), "Rice");
    EXPECT_EQ(read.name(), "");
}
