/*
 * Checks that a WatchZerezozuSyncSnapshot, which pairs a UserData with a SortType, survives the
 * two ways it travels: as JSON bytes under one payload key, and as two separate UserDefaults
 * entries. The round-trip tests build the same sample data, send or persist it, read it back and
 * compare. The selected tag is left out of the encoded user data, so expected values go through
 * withoutSelectedTag first. The failure tests require both halves to be readable: half a snapshot
 * counts as none, whether it is read or written.
 */
#include "Platform/Defaults/UserDefaults.h"
#include "ZerezozuCore/Locale.h"
#include "ZerezozuCore/SharedAppGroup.h"
#include "ZerezozuCore/WatchZerezozuSyncSnapshot.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/ZerezozuCore/Dates.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace ZerezozuCore;

using ZerezozuCore::Testing::at;

namespace {

// Copies the characters as they are, with no terminating zero added, so the result equals what an
// encoder would give for the same text.
Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Turns stored bytes back into text so that a failed comparison prints readable JSON.
std::string textOf(const Bytes &bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Leaves some optional fields empty on purpose (the option's enabled and color, the decision's
// hideWeights and lastUsedAt), so the expected JSON also shows that absent values are omitted and
// not written as null. The numbers 2.5 and 0.75 are exact in binary and therefore print without
// rounding digits.
UserData sampleUserData() {
    Zerezozu lunch({.id = std::string("D1"),
                    .icon = std::string("\xF0\x9F\x8D\x9C"),
                    .name = "Lunch",
                    .options = {Option({.id = std::string("o1"),
                                        .name = "Soup",
                                        .enabled = std::nullopt,
                                        .weight = 2.5f,
                                        .color = std::nullopt})},
                    .tags = std::vector<std::string>{"T1"},
                    .allowRepeats = false,
                    .hideWeights = std::nullopt,
                    .language = std::string("en"),
                    .createdAt = at(700000000),
                    .updatedAt = at(700000001),
                    .lastUsedAt = std::nullopt,
                    .rank = std::string("0|hzzzzz:")});
    // These three bytes appear as the Base64 text AQID in the expected JSON.
    lunch.setRecordData(Bytes{1, 2, 3});
    Tag food(std::string("T1"), "Food", std::string("#FF8800"), std::string("0|i00000:"));
    food.setCreatedAt(at(700000000));
    // With updatedAt cleared, the tag's JSON ends after created_at, so the expected text depends
    // on fixed times alone.
    food.setUpdatedAt(std::nullopt);

    UserData data;
    data.setZerezozuList({lunch});
    data.setTags({food});
    data.setSelectedZerezozuID("D1");
    // Set although it does not reach the JSON: without a value here, the tests could not show that
    // encoding drops it.
    data.setSelectedTagID("T1");
    data.setSpinOffset(0.75f);
    return data;
}

// Takes its argument by value, so the caller's data keeps its selected tag and can still be
// compared with it.
UserData withoutSelectedTag(UserData data) {
    data.setSelectedTagID(std::nullopt);
    return data;
}

class WatchSnapshotTest : public ::testing::Test {
protected:
    // The locale override is static state that outlasts a test, so TearDown has to take it back or
    // later tests in the same process would run under en_US.
    void SetUp() override { Locale::setCurrentForTesting("en_US"); }
    void TearDown() override { Locale::setCurrentForTesting(std::nullopt); }
};

TEST_F(WatchSnapshotTest, EncodesUserDataAndSortTypeUnderTheirKeys) {
    const WatchZerezozuSyncSnapshot snapshot(sampleUserData(),
                                             SortType::updatedAt(SortOrder::reverse));
    EXPECT_EQ(WatchZerezozuSyncSnapshot::payloadKey, "watchZerezozuSyncSnapshot");
    // Comparing the text fixes the member order as well as the values. A sort type nests its
    // parts: the case name, then "_0" for its argument, then the sort order as a name holding an
    // empty object. No selectedTagID appears, although the sample sets one.
    EXPECT_EQ(JsonEncoder().encode(snapshot),
              R"({"userData":{"zerezozuList":[{"id":"D1","name":"Lunch","options":)"
              R"([{"id":"o1","name":"Soup","weight":2.5}],"icon":"🍜","tags":["T1"],)"
              R"("language":"en","rank":"0|hzzzzz:","allow_repeats":false,)"
              R"("created_at":700000000,"updated_at":700000001,"record_data":"AQID"}],)"
              R"("tags":[{"id":"T1","name":"Food","color":"#FF8800","rank":"0|i00000:",)"
              R"("created_at":700000000}],"selectedZerezozuID":"D1","spinOffset":0.75},)"
              R"("wheelSortBy":{"updatedAt":{"_0":{"reverse":{}}}}})");
}

TEST_F(WatchSnapshotTest, ReadsBackFromThePayloadTheAppSends) {
    const UserData data = sampleUserData();
    const WatchZerezozuSyncSnapshot sent(data, SortType::name(SortOrder::forward));
    // The second entry holds a string and not bytes; it must not disturb the lookup, which goes by
    // payloadKey.
    const WatchZerezozuSyncSnapshot::Payload payload = {
        {std::string(WatchZerezozuSyncSnapshot::payloadKey), JsonEncoder().encodeToBytes(sent)},
        {"other", std::string("ignored")},
    };

    const auto received = WatchZerezozuSyncSnapshot::fromPayload(payload, JsonDecoder());
    ASSERT_TRUE(received);
    EXPECT_EQ(received->wheelSortBy(), SortType::name(SortOrder::forward));
    EXPECT_EQ(received->userData(), withoutSelectedTag(data));
    EXPECT_FALSE(received->userData().selectedTagID());
    // Not only equal in content: dates, ranks and record data came along too.
    EXPECT_EQ(JsonEncoder().encode(received->userData()), JsonEncoder().encode(data));
}

TEST_F(WatchSnapshotTest, PayloadsWithoutAReadableSnapshotGiveNothing) {
    const std::string key(WatchZerezozuSyncSnapshot::payloadKey);
    // Known to be readable (the last assertion of this test proves it), so the first two rows can
    // fail only because of the wrong key and the wrong value type.
    const std::string valid =
        JsonEncoder().encode(WatchZerezozuSyncSnapshot(UserData(), SortType::custom()));
    struct Case {
        const char *what;
        WatchZerezozuSyncSnapshot::Payload payload;
    };
    // Payload values are std::any, so the entry may be missing, hold another type or hold nothing,
    // and none of these may throw. The later rows do hold bytes, but the JSON lacks a required
    // key, has null for the user data, names two sort types at once or is not an object.
    const Case cases[] = {
        {"no entry", {{"snapshot", bytesOf(valid)}}},
        {"text instead of bytes", {{key, valid}}},
        {"a dictionary", {{key, WatchZerezozuSyncSnapshot::Payload{{"userData", 1}}}}},
        {"an empty value", {{key, std::any()}}},
        {"bytes of an empty object", {{key, bytesOf("{}")}}},
        {"sort type missing", {{key, bytesOf(R"({"userData":{}})")}}},
        {"user data missing", {{key, bytesOf(R"({"wheelSortBy":{"custom":{}}})")}}},
        {"user data null", {{key, bytesOf(R"({"userData":null,"wheelSortBy":{"custom":{}}})")}}},
        {"bad sort type",
         {{key, bytesOf(R"({"userData":{},"wheelSortBy":{"name":{},"custom":{}}})")}}},
        {"not JSON", {{key, bytesOf("watch")}}},
        {"a top-level array", {{key, bytesOf("[]")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(WatchZerezozuSyncSnapshot::fromPayload(c.payload));
    }

    // The smallest snapshot that reads: both keys, the user data itself lenient.
    const auto smallest = WatchZerezozuSyncSnapshot::fromPayload(
        {{key, bytesOf(R"({"userData":{"tags":"x"},"wheelSortBy":{"custom":{}}})")}});
    // Here "tags" has the wrong type, yet the result equals a default UserData: a bad field inside
    // the user data falls back, while a missing or null "userData" fails the whole snapshot.
    ASSERT_TRUE(smallest);
    EXPECT_EQ(smallest->userData(), UserData());
    EXPECT_EQ(smallest->wheelSortBy(), SortType::custom());
    ASSERT_TRUE(WatchZerezozuSyncSnapshot::fromPayload({{key, bytesOf(valid)}}));
}

TEST_F(WatchSnapshotTest, PersistWritesBothEntriesAndReadsThemBack) {
    // Declared before the defaults are opened, and so destroyed after them; keep this order in
    // each test that opens a suite or the group.
    const TemporaryStorage storage;
    std::optional<Platform::UserDefaults> defaults = Platform::UserDefaults::suite("watch.test");
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(WatchZerezozuSyncSnapshot::fromUserDefaults(*defaults));

    const UserData data = sampleUserData();
    const SortType sortType = SortType::lastUsedAt(SortOrder::reverse);
    WatchZerezozuSyncSnapshot(data, sortType).persist(*defaults);

    // The "session" entry holds the user data's JSON alone, without the wrapper object that the
    // payload uses.
    EXPECT_EQ(defaults->data("session"), JsonEncoder().encodeToBytes(data));
    // A missing entry becomes empty text, so the comparison fails with a message instead of
    // reading an empty optional.
    EXPECT_EQ(textOf(defaults->data("wheelSortBy").value_or(Bytes{})),
              R"({"lastUsedAt":{"_0":{"reverse":{}}}})");

    const auto read = WatchZerezozuSyncSnapshot::fromUserDefaults(*defaults);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->userData(), withoutSelectedTag(data));
    EXPECT_EQ(read->wheelSortBy(), sortType);
}

TEST_F(WatchSnapshotTest, ReadingDefaultsNeedsBothEntriesReadable) {
    const TemporaryStorage storage;
    std::optional<Platform::UserDefaults> defaults = Platform::UserDefaults::suite("watch.test");
    ASSERT_TRUE(defaults);
    const Bytes userData = bytesOf(R"({"zerezozuList":[],"tags":[]})");
    const Bytes sortType = bytesOf(R"({"custom":{}})");
    struct Case {
        const char *what;
        // An empty optional means that the entry is removed for this row, not that an empty value
        // is stored.
        std::optional<Platform::DefaultsValue> session;
        std::optional<Platform::DefaultsValue> wheelSortBy;
        bool reads;
    };
    const Case cases[] = {
        {"both", userData, sortType, true},
        {"session only", userData, std::nullopt, false},
        {"sort type only", std::nullopt, sortType, false},
        {"session as text", std::string(R"({"zerezozuList":[]})"), sortType, false},
        {"session not an object", bytesOf("[]"), sortType, false},
        {"sort type unreadable", userData, bytesOf("{}"), false},
        {"sort type not JSON", userData, bytesOf("custom"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one suite, so each must set or remove both entries; otherwise a value
        // left by the row before could make "session only" read successfully.
        for (const auto &[key, value] :
             {std::pair{"session", c.session}, std::pair{"wheelSortBy", c.wheelSortBy}}) {
            if (value) {
                ASSERT_TRUE(defaults->set(key, *value));
            } else {
                defaults->remove(key);
            }
        }
        EXPECT_EQ(WatchZerezozuSyncSnapshot::fromUserDefaults(*defaults).has_value(), c.reads);
    }
}

TEST_F(WatchSnapshotTest, PersistWritesNothingWhenEncodingFails) {
    const TemporaryStorage storage;
    std::optional<Platform::UserDefaults> defaults = Platform::UserDefaults::suite("watch.test");
    ASSERT_TRUE(defaults);
    // An older sort type is stored first, so that the test can tell an untouched entry from one
    // that was overwritten.
    ASSERT_TRUE(defaults->set("wheelSortBy", bytesOf(R"({"custom":{}})")));

    // A spin offset JSON cannot hold makes the user data fail to encode.
    UserData data;
    data.setSpinOffset(std::numeric_limits<float>::infinity());
    WatchZerezozuSyncSnapshot(data, SortType::name(SortOrder::forward)).persist(*defaults);

    EXPECT_FALSE(defaults->data("session"));
    // The new sort type, name forward, could be encoded on its own. That the old custom value is
    // still there shows that persist writes neither half when the other fails.
    EXPECT_EQ(textOf(defaults->data("wheelSortBy").value_or(Bytes{})), R"({"custom":{}})");
}

TEST_F(WatchSnapshotTest, PersistedSessionInTheAppGroupIsWhatSharedInGroupReads) {
    const TemporaryStorage storage;
    std::optional<Platform::UserDefaults> group = SharedAppGroup::userDefaults();
    ASSERT_TRUE(group);

    const UserData data = sampleUserData();
    WatchZerezozuSyncSnapshot(data, SortType::custom()).persist(*group);

    // Byte for byte the JSON of the user data alone, as the store mirrors it.
    const std::string expected = JsonEncoder().encode(data);
    // Opens the group's defaults a second time and reads through Key::userData, which ties that
    // key to the entry persist wrote. A missing entry makes value() throw and fails the test.
    EXPECT_EQ(textOf(SharedAppGroup::userDefaults()->data(SharedAppGroup::Key::userData).value()),
              expected);
    // Takes no arguments, so it has to find the group and the entry by itself; that makes this an
    // end-to-end check of the location as well as the format.
    const std::optional<UserData> shared = UserData::sharedInGroup();
    ASSERT_TRUE(shared);
    EXPECT_EQ(*shared, withoutSelectedTag(data));
    EXPECT_EQ(JsonEncoder().encode(*shared), expected);
}

} // namespace
