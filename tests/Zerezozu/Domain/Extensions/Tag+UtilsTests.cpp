/*
 * Checks three functions over a Tag: displayName() for its label, write() for storing its fields
 * in a cloud record and merge() for taking them back. Records carry encrypted and plain values;
 * the tag's five fields travel in the encrypted ones. The merge and write tests start from
 * workTag(), a tag with all five fields set, so that a field left alone shows as clearly as a
 * changed one.
 */
#include "Zerezozu/Domain/Extensions/Tag+Utils.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using Platform::Cloud::Record;
using Platform::Cloud::RecordID;
using Platform::Cloud::RecordValue;
using Platform::Cloud::RecordZoneID;
using ZerezozuCore::Date;
using ZerezozuCore::Tag;

namespace {

const Date created = Date::fromTimeIntervalSinceReferenceDate(700000000);
const Date updated = Date::fromTimeIntervalSinceReferenceDate(700086400);
// Differs from both dates of workTag(), so a merged date cannot be mistaken for a kept one.
const Date later = Date::fromTimeIntervalSinceReferenceDate(800000000);

Record tagRecord(const std::string &id) {
    return Record("Tag", RecordID{id, RecordZoneID{"Zerezozu"}});
}

Tag workTag() {
    Tag tag(std::string("TAG-1"), "Work", std::string("#ff0000"), std::string("0|hzzzzz:"));
    // Both dates are fixed, so the tests can compare them exactly.
    tag.setCreatedAt(created);
    tag.setUpdatedAt(updated);
    return tag;
}

// The fields merge() may change. The id and the record data are left out, as they have to stay the
// same and are checked on their own.
struct TagFields {
    std::string name;
    std::optional<std::string> color;
    std::optional<Date> createdAt;
    std::optional<Date> updatedAt;
    std::optional<std::string> rank;
};

TagFields fieldsOf(const Tag &tag) {
    return {tag.name(), tag.color(), tag.createdAt(), tag.updatedAt(), tag.rank()};
}

void expectFields(const Tag &tag, const TagFields &expected) {
    EXPECT_EQ(tag.name(), expected.name);
    EXPECT_EQ(tag.color(), expected.color);
    EXPECT_EQ(tag.createdAt(), expected.createdAt);
    EXPECT_EQ(tag.updatedAt(), expected.updatedAt);
    EXPECT_EQ(tag.rank(), expected.rank);
}

} // namespace

TEST(TagUtilsTests, DisplayName) {
    EXPECT_EQ(displayName(workTag()), QStringLiteral("#Work"));
    // The spaces stay: the name is not trimmed.
    EXPECT_EQ(displayName(Tag(std::nullopt, " Home ")), QStringLiteral("# Home "));
    EXPECT_EQ(displayName(Tag(std::nullopt, "")), QStringLiteral("#"));
    EXPECT_EQ(displayName(Tag::all()), qtTrId("tag_all"));
    // The pseudo-tag is known by its id, whatever its name.
    EXPECT_EQ(displayName(Tag(std::string(Tag::allID), "Everything")), qtTrId("tag_all"));
}

TEST(TagUtilsTests, MergeTakesPresentValuesOfTheRightKindOnly) {
    const TagFields original = fieldsOf(workTag());
    struct Case {
        const char *name;
        std::function<void(Platform::Cloud::RecordValues &)> fill;
        TagFields expected;
    };
    const std::vector<Case> cases = {
        {"empty record keeps everything", [](auto &) {}, original},
        {"every key",
         [](auto &values) {
             values.set("name", RecordValue(std::string("Home")));
             values.set("color", RecordValue(std::string("#00ff00")));
             values.set("createdAt", RecordValue(later));
             values.set("updatedAt", RecordValue(later));
             values.set("rank", RecordValue(std::string("0|i00000:")));
         },
         {"Home", "#00ff00", later, later, "0|i00000:"}},
        {"without colour and dates keeps them",
         [](auto &values) { values.set("name", RecordValue(std::string("Home"))); },
         {"Home", original.color, original.createdAt, original.updatedAt, original.rank}},
        {"values of other kinds are skipped",
         [](auto &values) {
             // The key is present but its value is an integer, and it is not turned into text: the
             // name stays Work.
             values.set("name", RecordValue(std::int64_t{7}));
             values.set("color", RecordValue(true));
             values.set("createdAt", RecordValue(700000000.0));
             values.set("updatedAt", RecordValue(std::string("2024-05-01T00:00:00Z")));
             values.set("rank", RecordValue(std::int64_t{3}));
         },
         original},
        {"an empty text is a value",
         [](auto &values) { values.set("color", RecordValue(std::string())); },
         {original.name, "", original.createdAt, original.updatedAt, original.rank}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Record record = tagRecord("TAG-1");
        c.fill(record.encryptedValues());
        Tag tag = workTag();
        // Set beforehand, so that a merge which replaced or cleared the record data would show.
        tag.setRecordData(ZerezozuCore::Bytes{1, 2, 3});
        merge(tag, record);
        expectFields(tag, c.expected);
        EXPECT_EQ(tag.id(), "TAG-1");
        EXPECT_EQ(tag.recordData(), (ZerezozuCore::Bytes{1, 2, 3}));
    }
}

TEST(TagUtilsTests, MergeReadsEncryptedValuesOnly) {
    Record record = tagRecord("TAG-1");
    // The name goes into the plain values, where merge() does not look, so the tag keeps Work.
    record.values().set("name", RecordValue(std::string("Plain")));
    Tag tag = workTag();
    merge(tag, record);
    EXPECT_EQ(tag.name(), "Work");
}

TEST(TagUtilsTests, WriteSetsTheFiveKeysAndRemovesUnsetOnes) {
    Record record = tagRecord("TAG-1");
    write(workTag(), record);
    // A reference, so the checks after the second write see the record as it is then.
    const auto &values = record.encryptedValues();
    EXPECT_EQ(values.keys(),
              (std::vector<std::string>{"color", "createdAt", "name", "rank", "updatedAt"}));
    EXPECT_EQ(values.get<std::string>("name"), "Work");
    EXPECT_EQ(values.get<std::string>("color"), "#ff0000");
    EXPECT_EQ(values.get<Date>("createdAt"), created);
    EXPECT_EQ(values.get<Date>("updatedAt"), updated);
    EXPECT_EQ(values.get<std::string>("rank"), "0|hzzzzz:");

    // A tag whose colour, dates and rank were cleared removes those keys from the same record.
    Tag bare(std::string("TAG-1"), "Bare");
    // The constructor call gives no colour or rank; the dates are cleared explicitly, so that the
    // name is the one field left to write.
    bare.setCreatedAt(std::nullopt);
    bare.setUpdatedAt(std::nullopt);
    write(bare, record);
    EXPECT_EQ(values.keys(), std::vector<std::string>{"name"});
    EXPECT_EQ(values.get<std::string>("name"), "Bare");
}

TEST(TagUtilsTests, WriteChangesNothingElseOfTheRecord) {
    Record record = tagRecord("TAG-1");
    record.values().set("note", RecordValue(std::string("plain field")));
    // A key of the encrypted values which is not one of the five; write() has to remove unset keys
    // one by one rather than empty the whole set.
    record.encryptedValues().set("extra", RecordValue(std::int64_t{42}));
    record.setSystemFields({9, 8, 7});
    write(workTag(), record);
    EXPECT_EQ(record.recordType(), "Tag");
    EXPECT_EQ(record.recordID(), (RecordID{"TAG-1", RecordZoneID{"Zerezozu"}}));
    EXPECT_EQ(record.values().get<std::string>("note"), "plain field");
    // One entry, the note: no tag field went into the plain values.
    EXPECT_EQ(record.values().size(), 1u);
    EXPECT_EQ(record.encryptedValues().get<std::int64_t>("extra"), 42);
    EXPECT_EQ(record.systemFields(), (ZerezozuCore::Bytes{9, 8, 7}));
}

TEST(TagUtilsTests, WrittenTagMergesBackIntoAnEmptyTag) {
    Record record = tagRecord("TAG-1");
    write(workTag(), record);
    // Has the same id but an empty name and no colour or rank, so those have to come out of the
    // record.
    Tag copy(std::string("TAG-1"), "");
    merge(copy, record);
    expectFields(copy, fieldsOf(workTag()));
}
