/*
 * Checks a user's session record: its JSON form, lookups, sorting and filtering, and how it is
 * read from the storage of an app group. Small builders make decisions and tags with fixed dates,
 * and results are mostly compared as lists of ids, which checks order and duplicates as well.
 * Decoding is tried through the plain decoder and through decodeReporting(), which must give equal
 * records, the second also naming the fields it had to replace. Most tests share a fixture that
 * pins the locale. The last test holds the reading of one single decision against a full decode
 * followed by a lookup.
 */
#include "ZerezozuCore/Locale.h"
#include "ZerezozuCore/RankOrder.h"
#include "ZerezozuCore/SharedAppGroup.h"
#include "ZerezozuCore/UserData.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/ZerezozuCore/Dates.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace ZerezozuCore;

using ZerezozuCore::Testing::at;

namespace {

// Opened in binary mode so the decoder sees the bytes as stored. A file that cannot be opened is
// recorded as a failure, yet the test goes on with an empty text, since a function that returns a
// value cannot use ASSERT.
std::string readFixture(const std::string &name) {
    std::ifstream file(std::string(WHEELWISE_TEST_FIXTURES) + "/core/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The defaults let a test name only the fields it cares about. Designated initializers must follow
// the order of declaration here, so moving a member breaks the callers.
struct DecisionFields {
    std::string id;
    std::string name;
    std::vector<std::string> optionNames = {};
    std::optional<std::vector<std::string>> tags = std::nullopt;
    std::optional<std::string> rank = std::nullopt;
    std::optional<Date> createdAt = std::nullopt;
};

// Builds a decision whose content depends on nothing but the given fields. The language is fixed
// to "en", which is why it turns up in the expected JSON.
Zerezozu decision(const DecisionFields &fields) {
    std::vector<Option> options;
    for (std::size_t i = 0; i < fields.optionNames.size(); ++i) {
        // Option ids derive from the decision's id and the position: "D1" with two options gets
        // "D1-o0" and "D1-o1".
        options.emplace_back(Option::Init{.id = fields.id + "-o" + std::to_string(i),
                                          .name = fields.optionNames[i],
                                          .enabled = std::nullopt,
                                          .weight = std::nullopt,
                                          .color = std::nullopt});
    }
    Zerezozu zerezozu({.id = fields.id,
                       .icon = std::nullopt,
                       .name = fields.name,
                       .options = std::move(options),
                       .tags = fields.tags,
                       .allowRepeats = std::nullopt,
                       .hideWeights = std::nullopt,
                       .language = std::string("en"),
                       .createdAt = at(0),
                       .updatedAt = at(0),
                       .lastUsedAt = std::nullopt,
                       .rank = fields.rank});
    // Replaces the placeholder dates passed to the constructor: the creation date becomes what the
    // test asked for, possibly none, and the update date is cleared, so neither appears in JSON
    // unless a test sets it.
    zerezozu.setCreatedAt(fields.createdAt);
    zerezozu.setUpdatedAt(std::nullopt);
    return zerezozu;
}

// The counterpart of decision() for tags: here too the setters have the last word on both dates,
// so a tag built without a date has none.
Tag tag(std::string id, std::string name, std::optional<std::string> rank = std::nullopt,
        std::optional<Date> createdAt = std::nullopt) {
    Tag t(std::move(id), std::move(name), std::nullopt, std::move(rank));
    t.setCreatedAt(createdAt);
    t.setUpdatedAt(std::nullopt);
    return t;
}

// Keeps order and repeats, so comparing the result checks the sequence and not just membership. It
// serves decisions and tags alike, as it needs nothing but id().
template<class Record>
std::vector<std::string> idsOf(const std::vector<Record> &records) {
    std::vector<std::string> ids;
    for (const Record &record : records) {
        ids.push_back(record.id());
    }
    return ids;
}

using Ids = std::vector<std::string>;

// Keeps the order of the report, so tests that compare the result also fix the order in which
// fallbacks are listed.
std::vector<std::string> fallbackKeys(const UserData::DecodingReport &report) {
    std::vector<std::string> keys;
    for (const UserData::FieldFallback &fallback : report.fallbacks) {
        keys.push_back(fallback.key);
    }
    return keys;
}

// Names are sorted by the rules of the current locale, so the expected orders hold only under a
// pinned one. TearDown() gives nullopt so that the choice does not carry over into later tests.
class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override { Locale::setCurrentForTesting("en_US"); }
    void TearDown() override { Locale::setCurrentForTesting(std::nullopt); }
};

// ---- JSON ------------------------------------------------------------------------------------

TEST_F(UserDataTest, NewRecordEncodesBothListsOnlyAndEmptyObjectDecodesToIt) {
    const UserData empty;
    EXPECT_TRUE(empty.zerezozuList().empty());
    EXPECT_TRUE(empty.tags().empty());
    EXPECT_FALSE(empty.selectedTagID());
    EXPECT_FALSE(empty.selectedZerezozuID());
    EXPECT_FALSE(empty.spinOffset());
    // Optional fields without a value leave no key behind, while the two lists are written even
    // when empty.
    EXPECT_EQ(JsonEncoder().encode(empty), R"({"zerezozuList":[],"tags":[]})");

    const auto [decoded, report] = UserData::decodeReporting("{}");
    EXPECT_EQ(decoded, empty);
    // Missing keys lose nothing when written back, so they are no fallbacks.
    EXPECT_TRUE(report.empty());
}

TEST_F(UserDataTest, OnlyATopLevelValueThatIsNoObjectFails) {
    // Each of these is valid JSON, so it is the kind of the top-level value that fails, even for
    // an array that wraps a good record.
    for (const char *text : {"[]", R"([{"zerezozuList":[]}])", "null", "\"session\"", "4"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(JsonDecoder().decode<UserData>(std::string_view(text)), DecodingError);
        EXPECT_THROW(UserData::decodeReporting(text), DecodingError);
    }
    // EXPECT_THROW cannot look into the exception, hence the try block; ADD_FAILURE covers the
    // case that nothing is thrown.
    try {
        UserData::decodeReporting("not json");
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::DataCorrupted);
    }
}

TEST_F(UserDataTest, EncodesInDeclaredOrderAndNeverWritesTheSelectedTag) {
    UserData data;
    data.setZerezozuList({decision({.id = "D1", .name = "Lunch", .optionNames = {"Soup"}})});
    data.setTags({tag("T1", "Food", std::string("0|a:"), at(10))});
    data.setSelectedZerezozuID("D1");
    data.setSelectedTagID("T1");
    // 0.1 has no exact float value. The expected text has the short form "0.1", not the digits a
    // widening to double would bring out, such as 0.10000000149.
    data.setSpinOffset(0.1f);

    const std::string json = JsonEncoder().encode(data);
    EXPECT_EQ(json, R"({"zerezozuList":[{"id":"D1","name":"Lunch","options":)"
                    R"([{"id":"D1-o0","name":"Soup"}],"language":"en"}],)"
                    R"("tags":[{"id":"T1","name":"Food","rank":"0|a:","created_at":10}],)"
                    R"("selectedZerezozuID":"D1","spinOffset":0.1})");

    const UserData decoded = JsonDecoder().decode<UserData>(json);
    EXPECT_FALSE(decoded.selectedTagID());
    // The selected tag is lost on the way through JSON, so the expected record is a copy with that
    // one field cleared. Encoding the result again must give the same text.
    UserData expected = data;
    expected.setSelectedTagID(std::nullopt);
    EXPECT_EQ(decoded, expected);
    EXPECT_EQ(JsonEncoder().encode(decoded), json);
}

TEST_F(UserDataTest, SpinOffsetIsCarriedUnchanged) {
    // Whole numbers stay without a fraction (3, not 3.0), 0.1 and 0.3 come back with the digits
    // they had, and an absent offset does not turn into a 0.
    const char *cases[] = {
        R"({"zerezozuList":[],"tags":[],"spinOffset":0.1})",
        R"({"zerezozuList":[],"tags":[],"spinOffset":-12.75})",
        R"({"zerezozuList":[],"tags":[],"spinOffset":3})",
        R"({"zerezozuList":[],"tags":[],"spinOffset":0.3})",
        R"({"zerezozuList":[],"tags":[]})",
    };
    for (const char *json : cases) {
        EXPECT_EQ(JsonEncoder().encode(JsonDecoder().decode<UserData>(std::string_view(json))),
                  json);
    }
}

TEST_F(UserDataTest, EachFieldFallsBackOnItsOwnAndTheReportNamesTheUnreadableOnes) {
    const std::string goodList = R"([{"id":"D1","name":"Lunch","options":[]}])";
    const std::string goodTags = R"([{"id":"T1","name":"Food"}])";
    // decisions and tags are the expected list sizes; fallbacks holds the keys the report must
    // name, in that order.
    struct Case {
        std::string what;
        std::string json;
        std::size_t decisions;
        std::size_t tags;
        std::optional<std::string> selectedZerezozuID;
        std::optional<float> spinOffset;
        Ids fallbacks;
    };
    // Null counts as absence and is not reported, but a value of the wrong type is. A list is
    // taken as a whole: one decision with a number for its name empties it, while the tags beside
    // it still load. 1e300 is a valid double but far above the float maximum of about 3.4e38, so
    // the offset counts as unreadable.
    const Case cases[] = {
        {"all good",
         R"({"zerezozuList":)" + goodList + R"(,"tags":)" + goodTags +
             R"(,"selectedZerezozuID":"D1","spinOffset":2.5})",
         1,
         1,
         "D1",
         2.5f,
         {}},
        {"null and missing are plain absence",
         R"({"zerezozuList":null,"tags":null,"selectedZerezozuID":null,"spinOffset":null})",
         0,
         0,
         std::nullopt,
         std::nullopt,
         {}},
        {"list is an object",
         R"({"zerezozuList":{},"tags":)" + goodTags + "}",
         0,
         1,
         std::nullopt,
         std::nullopt,
         {"zerezozuList"}},
        {"one bad decision empties the list",
         R"({"zerezozuList":[{"id":"D1","name":"A","options":[]},{"id":"D2","name":7,)"
         R"("options":[]}],"tags":)" +
             goodTags + "}",
         0,
         1,
         std::nullopt,
         std::nullopt,
         {"zerezozuList"}},
        {"tags is a string",
         R"({"zerezozuList":)" + goodList + R"(,"tags":"Food"})",
         1,
         0,
         std::nullopt,
         std::nullopt,
         {"tags"}},
        {"a tag without name",
         R"({"zerezozuList":)" + goodList + R"(,"tags":[{"id":"T"}]})",
         1,
         0,
         std::nullopt,
         std::nullopt,
         {"tags"}},
        {"selected id is a number",
         R"({"selectedZerezozuID":42,"spinOffset":1})",
         0,
         0,
         std::nullopt,
         1.0f,
         {"selectedZerezozuID"}},
        {"spin offset is text",
         R"({"selectedZerezozuID":"D9","spinOffset":"fast"})",
         0,
         0,
         "D9",
         std::nullopt,
         {"spinOffset"}},
        {"spin offset does not fit a float",
         R"({"spinOffset":1e300})",
         0,
         0,
         std::nullopt,
         std::nullopt,
         {"spinOffset"}},
        {"unknown keys and a written tag filter are ignored",
         R"({"selectedTagID":"T1","extra":[1,2],"zerezozuList":[]})",
         0,
         0,
         std::nullopt,
         std::nullopt,
         {}},
        {"everything bad at once",
         R"({"zerezozuList":"x","tags":5,"selectedZerezozuID":[],"spinOffset":{}})",
         0,
         0,
         std::nullopt,
         std::nullopt,
         {"zerezozuList", "tags", "selectedZerezozuID", "spinOffset"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto [data, report] = UserData::decodeReporting(c.json);
        EXPECT_EQ(data.zerezozuList().size(), c.decisions);
        EXPECT_EQ(data.tags().size(), c.tags);
        EXPECT_EQ(data.selectedZerezozuID(), c.selectedZerezozuID);
        EXPECT_EQ(data.spinOffset(), c.spinOffset);
        // Holds for each case, including the one whose text carries a selectedTagID: the key is
        // ignored on reading and is not reported either.
        EXPECT_FALSE(data.selectedTagID());
        EXPECT_EQ(fallbackKeys(report), c.fallbacks);
        EXPECT_EQ(report.empty(), c.fallbacks.empty());
        // The plain decoder gives the same record, it just does not say what fell back.
        EXPECT_EQ(JsonDecoder().decode<UserData>(c.json), data);
    }
}

TEST_F(UserDataTest, OneBrokenDecisionOfThreeEmptiesTheListAndIsReported) {
    const std::string text = readFixture("userdata-one-broken-decision.json");
    const auto [data, report] = UserData::decodeReporting(text);

    // The two sound decisions are lost along with the broken one, while tags, selection and offset
    // are still read. The selection keeps "D1" although no decision is left to match it.
    EXPECT_TRUE(data.zerezozuList().empty());
    EXPECT_EQ(idsOf(data.tags()), (Ids{"T1", "T2"}));
    EXPECT_EQ(data.tags()[1].createdAt(), at(700000100));
    EXPECT_EQ(data.selectedZerezozuID(), std::string("D1"));
    EXPECT_EQ(data.spinOffset(), 0.25f);

    // Fatal on a mismatch, because the first entry is read below.
    ASSERT_EQ(report.fallbacks.size(), 1u);
    EXPECT_TRUE(report.fellBack("zerezozuList"));
    EXPECT_FALSE(report.fellBack("tags"));
    const DecodingError &error = report.fallbacks[0].error;
    EXPECT_EQ(error.kind(), DecodingError::Kind::KeyNotFound);
    EXPECT_EQ(error.codingKey(), std::string("name"));
    // The path leads to the element that failed, counted from zero, so "Index 1" is the second
    // decision. The key it lacks is not part of the path but given by codingKey().
    EXPECT_EQ(error.codingPath().description(), R"(["zerezozuList", "Index 1"])");

    // The plain decoder falls back the same way.
    EXPECT_EQ(JsonDecoder().decode<UserData>(text), data);
}

TEST_F(UserDataTest, TagsGivenAsTextEmptyOnlyTheTagList) {
    const auto [data, report] =
        UserData::decodeReporting(readFixture("userdata-tags-not-a-list.json"));
    EXPECT_TRUE(data.tags().empty());
    EXPECT_EQ(idsOf(data.zerezozuList()), (Ids{"D1", "D2", "D3"}));
    // The decision goes on naming tag T1 though the tag list is now empty: reading does not tidy
    // up references between the lists.
    EXPECT_EQ(data.zerezozuList()[0].tags(), (std::optional<Ids>(Ids{"T1"})));
    EXPECT_EQ(data.selectedZerezozuID(), std::string("D3"));
    EXPECT_EQ(fallbackKeys(report), (Ids{"tags"}));
    // The list itself has the wrong type here, whereas the broken decision in the test above gave
    // KeyNotFound from inside its list.
    EXPECT_EQ(report.fallbacks[0].error.kind(), DecodingError::Kind::TypeMismatch);
}

TEST_F(UserDataTest, DatesInsideTakeTheCodersForm) {
    UserData data;
    // Dates count seconds from the start of 2001 in UTC: 700000000 seconds later is 2023-03-08
    // 20:26:40, the time in the expected text.
    data.setTags({tag("T1", "Food", std::nullopt, at(700000000))});
    const std::string iso = JsonEncoder(JsonCoderSettings::iso8601()).encode(data);
    EXPECT_EQ(iso, R"({"zerezozuList":[],"tags":[{"id":"T1","name":"Food",)"
                   R"("created_at":"2023-03-08T20:26:40.000Z"}]})");
    EXPECT_EQ(JsonDecoder(JsonCoderSettings::iso8601()).decode<UserData>(iso), data);
    // Read with the wrong form, the tag list falls back.
    EXPECT_TRUE(JsonDecoder().decode<UserData>(iso).tags().empty());
}

// ---- Lookups ---------------------------------------------------------------------------------

UserData lookupData() {
    UserData data;
    // The id "D1" occurs twice to show which record a lookup picks, and "d3" is in lower case to
    // show that ids are compared exactly.
    data.setZerezozuList({
        decision({.id = "D1", .name = "First"}),
        decision({.id = "D2", .name = "Second"}),
        decision({.id = "D1", .name = "Duplicate of first"}),
        decision({.id = "d3", .name = "Lower-case id"}),
    });
    // "T1" occurs twice as well. "ÉCOLE" tests case folding beyond ASCII, and the names of two
    // words test searches with a leading blank.
    data.setTags({
        tag("T1", "Food"),
        tag("T2", "Evening walks"),
        tag("T1", "Duplicate food"),
        tag("T3", "ÉCOLE"),
    });
    return data;
}

TEST_F(UserDataTest, DecisionLookupsScanInStoredOrderByExactId) {
    UserData data = lookupData();
    // Two records carry this id; the one stored first wins.
    EXPECT_EQ(data.zerezozu("D1")->name(), "First");
    // Neither case nor blanks are evened out: the stored ids are "d3" and "D2".
    EXPECT_FALSE(data.zerezozu("D3"));
    EXPECT_FALSE(data.zerezozu(" D2"));

    // The result follows the stored order, not the order asked for, and asking twice for "D2"
    // lists it once.
    EXPECT_EQ(idsOf(data.decisions(Ids{"d3", "D2", "D2"})), (Ids{"D2", "d3"}));
    // Both records that carry the id are listed, each once.
    EXPECT_EQ(data.decisions(Ids{"D1", "D1"}).size(), 2u);
    EXPECT_TRUE(data.decisions(Ids{}).empty());

    EXPECT_FALSE(data.keyZerezozuID());
    EXPECT_FALSE(data.keyZerezozu());
    // Without an id the lookup turns to the selected decision, and none is selected yet.
    EXPECT_FALSE(data.getZerezozu(std::nullopt));

    data.setSelectedZerezozuID("D2");
    EXPECT_EQ(data.keyZerezozuID(), std::string("D2"));
    EXPECT_EQ(data.keyZerezozu()->name(), "Second");
    EXPECT_EQ(data.selectedZerezozu()->name(), "Second");
    EXPECT_EQ(data.getZerezozu(std::nullopt)->name(), "Second");
    EXPECT_EQ(data.getZerezozu(std::string("D1"))->name(), "First");
    // An id that matches nothing is absent, not the key decision.
    EXPECT_FALSE(data.getZerezozu(std::string("missing")));

    // A selection that names no decision has no fallback.
    data.setSelectedZerezozuID("gone");
    // The id and the record part ways here: keyZerezozuID() hands back the stored selection
    // unchecked, while keyZerezozu() needs a decision that matches it.
    EXPECT_FALSE(data.keyZerezozu());
    EXPECT_EQ(data.keyZerezozuID(), std::string("gone"));
}

TEST_F(UserDataTest, KeyTagFallsBackToAllWhileKeyTagIDKeepsTheSelection) {
    UserData data = lookupData();
    // With no tag selected, the key is the id of the pseudo-tag that Tag::all() returns, so a tag
    // id is available in any case. A decision has no such stand-by.
    EXPECT_EQ(data.keyTagID(), "4a9_1d_411");
    EXPECT_EQ(data.keyTag(), Tag::all());

    data.setSelectedTagID("T2");
    EXPECT_EQ(data.keyTagID(), "T2");
    EXPECT_EQ(data.keyTag().name(), "Evening walks");

    data.setSelectedTagID("T1");
    EXPECT_EQ(data.keyTag().name(), "Food");

    data.setSelectedTagID("deleted");
    // A selection whose tag is gone stays as the id, though the tag returned is the pseudo-tag.
    // Code that compares the two must not expect them to agree.
    EXPECT_EQ(data.keyTagID(), "deleted");
    EXPECT_EQ(data.keyTag(), Tag::all());
}

TEST_F(UserDataTest, TagLookupsSearchTheUserTagsThenAll) {
    UserData data = lookupData();
    EXPECT_EQ(data.tag("T1")->name(), "Food");
    EXPECT_EQ(data.tag("4a9_1d_411"), Tag::all());
    EXPECT_FALSE(data.tag("t1"));

    // User tags come first in stored order and the pseudo-tag last, whatever the order of the ids
    // asked for.
    EXPECT_EQ(idsOf(data.tags({"4a9_1d_411", "T2"})), (Ids{"T2", "4a9_1d_411"}));
    // Both tags with this id are listed, whereas tag("T1") gives just the first.
    EXPECT_EQ(idsOf(data.tags(Ids{"T1"})), (Ids{"T1", "T1"}));
    EXPECT_TRUE(data.tags(Ids{"nothing"}).empty());

    // A user tag that carries the pseudo-tag's id shadows it in tag(id), and tags(ids) lists
    // both.
    std::vector<Tag> withShadow = data.tags();
    withShadow.push_back(tag("4a9_1d_411", "Mine"));
    data.setTags(withShadow);
    EXPECT_EQ(data.tag("4a9_1d_411")->name(), "Mine");
    const std::vector<Tag> both = data.tags({"4a9_1d_411"});
    // Fatal on a mismatch, since both elements are read next.
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].name(), "Mine");
    EXPECT_EQ(both[1].name(), "All");
}

TEST_F(UserDataTest, TagSearchIgnoresCaseButNotAccentsOrBlanks) {
    UserData data = lookupData();
    struct Case {
        const char *text;
        Ids expected;
    };
    // "food" is found in "Food" and in "Duplicate food", which share an id, hence T1 twice.
    // "école" finds "ÉCOLE" but "ecole" does not, unlike the search in decisions, which ignores
    // accents. An empty text finds no tag, whereas the same text there returns each decision.
    const Case cases[] = {
        {"food", {"T1", "T1"}},
        {"WALK", {"T2"}},
        {"école", {"T3"}},
        {"ecole", {}},
        {" walks", {"T2"}},
        {" food", {"T1"}}, // only "Duplicate food" has the blank
        {"", {}},
        // The pseudo-tag is never a search result.
        {"All", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The argument's type picks the overload: a string_view searches the names, a list of
        // strings looks up ids.
        EXPECT_EQ(idsOf(data.tags(std::string_view(c.text))), c.expected);
    }
}

// ---- Sorted and filtered decisions -----------------------------------------------------------

UserData listData() {
    UserData data;
    // The stored order (cafe, lunch, dinner, breakfast) matches none of the sorted orders expected
    // below, so a call that skipped sorting would be noticed. "dinner" has no tag list and no
    // date, while "breakfast" has a tag list that is empty.
    data.setZerezozuList({
        decision({.id = "cafe",
                  .name = "Café",
                  .optionNames = {"Tea", "Water"},
                  .tags = Ids{"T1"},
                  .rank = "0|c:",
                  .createdAt = at(300)}),
        decision({.id = "lunch",
                  .name = "Lunch",
                  .optionNames = {"CAFE noir", "Soup"},
                  .tags = Ids{"T2", "T1"},
                  .rank = "0|a:",
                  .createdAt = at(100)}),
        decision({.id = "dinner",
                  .name = "Dinner",
                  .optionNames = {"Pasta", " Pizza"},
                  .rank = "0|b:",
                  .createdAt = std::nullopt}),
        decision({.id = "breakfast",
                  .name = "breakfast",
                  .optionNames = {"Eggs"},
                  .tags = Ids{},
                  .rank = "0|d:",
                  .createdAt = at(200)}),
    });
    return data;
}

TEST_F(UserDataTest, DecisionsAreSortedThenSearchedOrFilteredByTag) {
    const UserData data = listData();
    const auto name = SortType::name(SortOrder::forward);
    const auto nameReverse = SortType::name(SortOrder::reverse);
    const auto created = SortType::createdAt(SortOrder::forward);
    const auto createdReverse = SortType::createdAt(SortOrder::reverse);
    const std::optional<std::string> none;
    // An absent sortBy asks for the order by rank. An absent matching means no search, which is
    // not the same as an empty one.
    struct Case {
        const char *what;
        std::optional<SortType> sortBy;
        std::optional<std::string> matching;
        std::optional<std::string> tagID;
        Ids expected;
    };
    // The search for "cafe" hits "Café" by its name and "Lunch" by its option "CAFE noir"; by
    // rank, lunch ("0|a:") comes before cafe ("0|c:"). A search that is present switches the tag
    // filter off even when empty: "" with T2 gives all four, no search with T2 gives just lunch. A
    // missing creation date sorts as the earliest, so it moves to the end when the order is
    // reversed. " pizza" needs the blank that the option " Pizza" has.
    const Case cases[] = {
        {"no sort type means the user's own order",
         std::nullopt,
         none,
         none,
         {"lunch", "dinner", "cafe", "breakfast"}},
        {"by name, as the locale sorts",
         name,
         none,
         none,
         {"breakfast", "cafe", "dinner", "lunch"}},
        {"by name reversed", nameReverse, none, none, {"lunch", "dinner", "cafe", "breakfast"}},
        {"by creation: no date first",
         created,
         none,
         none,
         {"dinner", "lunch", "breakfast", "cafe"}},
        {"by creation reversed: no date last",
         createdReverse,
         none,
         none,
         {"cafe", "breakfast", "lunch", "dinner"}},
        {"search ignores case and accents, in names and options",
         name,
         "cafe",
         none,
         {"cafe", "lunch"}},
        {"search wins over the tag filter", std::nullopt, "cafe", "T2", {"lunch", "cafe"}},
        {"empty search returns everything, without the tag filter",
         name,
         "",
         "T2",
         {"breakfast", "cafe", "dinner", "lunch"}},
        {"search text is not trimmed", std::nullopt, " pizza", none, {"dinner"}},
        {"a leading blank matches only where one occurs", std::nullopt, " cafe", none, {}},
        {"search finds nothing", std::nullopt, "xyz", none, {}},
        {"tag filter keeps sorted order", name, none, "T1", {"cafe", "lunch"}},
        {"tag filter with one carrier", std::nullopt, none, "T2", {"lunch"}},
        {"the pseudo-tag's id is no filter",
         name,
         none,
         "4a9_1d_411",
         {"breakfast", "cafe", "dinner", "lunch"}},
        {"an id no decision carries", std::nullopt, none, "T9", {}},
        {"ids compare exactly", std::nullopt, none, "t1", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(idsOf(data.decisions(c.sortBy, c.matching, c.tagID)), c.expected);
    }
}

TEST_F(UserDataTest, CustomOrderBreaksRankTiesByNameDescending) {
    UserData data;
    // Case must not decide the order of names: going down by code point, "apricot" would come
    // before "Banana" and "apple" before "Cherry", the reverse of what is expected in both pairs.
    data.setZerezozuList({
        decision({.id = "a", .name = "apple", .rank = "0|m:"}),
        decision({.id = "u1", .name = "Banana"}),
        decision({.id = "c", .name = "Cherry", .rank = "0|m:"}),
        decision({.id = "u2", .name = "apricot"}),
    });
    // Unranked (the empty text) first, ties by name from Z to A.
    EXPECT_EQ(idsOf(data.decisions(std::nullopt, std::nullopt, std::nullopt)),
              (Ids{"u1", "u2", "c", "a"}));
}

// ---- Rank order ------------------------------------------------------------------------------

TEST_F(UserDataTest, RankedListsFollowTheRankRule) {
    // Holds just what the rank rule looks at, so one table can feed decisions and tags.
    struct Record {
        std::string id;
        std::optional<std::string> rank;
        std::optional<Date> createdAt;
    };
    struct Case {
        const char *what;
        std::vector<Record> records;
        Ids expected;
    };
    // By code point "B" (0x42) comes before "a" (0x61) and "b" (0x62), which gives y, z, x; a
    // locale would put "a" first. Dates matter only between unranked records: x and z share a
    // rank, and z stays behind x although it is newer.
    const Case cases[] = {
        {"ranks by code point, not by locale",
         {{"x", "0|b:", at(1)}, {"y", "0|B:", at(2)}, {"z", "0|a:", at(3)}},
         {"y", "z", "x"}},
        {"equal ranks keep stored order",
         {{"x", "0|k:", at(1)}, {"y", "0|a:", at(1)}, {"z", "0|k:", at(9)}},
         {"y", "x", "z"}},
        {"unranked: newest first",
         {{"old", std::nullopt, at(1)}, {"new", std::nullopt, at(5)}, {"mid", std::nullopt, at(3)}},
         {"new", "mid", "old"}},
        {"unranked without a date come last",
         {{"none", std::nullopt, std::nullopt}, {"dated", std::nullopt, at(1)}},
         {"dated", "none"}},
        {"unranked with equal dates keep stored order",
         {{"first", std::nullopt, at(2)}, {"second", std::nullopt, at(2)}},
         {"first", "second"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UserData data;
        std::vector<Zerezozu> decisions;
        std::vector<Tag> tags;
        for (const Record &r : c.records) {
            // Every record gets the same name, so a tie cannot be settled by name as decisions()
            // does it. Order can come only from rank, date and stored position.
            decisions.push_back(
                decision({.id = r.id, .name = "N", .rank = r.rank, .createdAt = r.createdAt}));
            tags.push_back(tag(r.id, "N", r.rank, r.createdAt));
        }
        data.setZerezozuList(decisions);
        data.setTags(tags);
        // Both lists are built from the same records and have to come out in the same order, as
        // one rule is meant to serve both.
        EXPECT_EQ(idsOf(data.rankedZerezozus()), c.expected);
        EXPECT_EQ(idsOf(data.rankedTags()), c.expected);
        // The stored lists stay as they were.
        EXPECT_EQ(idsOf(data.zerezozuList()), idsOf(decisions));
    }
}

TEST_F(UserDataTest, RankOrderOfAMixedListIsAPermutation) {
    // Ranked and unranked records mixed: the rule is no strict weak ordering, and the sort must
    // still stay in bounds and keep every record.
    std::vector<Tag> tags;
    // Every third tag has no rank and every fifth no date, and the other dates take just the
    // values 0 to 3, so ranked, unranked, undated and tied records meet in many combinations.
    for (int i = 0; i < 40; ++i) {
        std::optional<std::string> rank;
        if (i % 3 != 0) {
            // Multiplying by 7 scatters the letters instead of letting them rise with i: 1 gives
            // "h", 2 gives "o", 4 wraps around to "c".
            rank = "0|" + std::string(1, static_cast<char>('a' + (i * 7) % 26)) + ":";
        }
        tags.push_back(tag("T" + std::to_string(i), "N", rank,
                           i % 5 == 0 ? std::nullopt : std::optional<Date>(at(i % 4))));
    }
    UserData data;
    data.setTags(tags);
    Ids ranked = idsOf(data.rankedTags());
    Ids stored = idsOf(tags);
    // No particular order is claimed for such a mix, so both id lists are sorted before comparing.
    // The 40 ids are distinct, so a lost or doubled tag would make the lists differ.
    std::sort(ranked.begin(), ranked.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(ranked, stored);
}

// ---- App group -------------------------------------------------------------------------------

TEST_F(UserDataTest, SharedInGroupReadsTheSessionEntryAfreshEachTime) {
    const TemporaryStorage storage;
    // Opens the defaults anew for each call and writes to the same key, so each call replaces the
    // entry before. A failing ASSERT leaves only this lambda, not the whole test, but still marks
    // the test as failed.
    auto store = [](Platform::DefaultsValue value) {
        std::optional<Platform::UserDefaults> defaults = SharedAppGroup::userDefaults();
        ASSERT_TRUE(defaults);
        ASSERT_TRUE(defaults->set(SharedAppGroup::Key::userData, std::move(value)));
    };
    // Makes a byte value of the text, because the entry is accepted as data and refused as a
    // string.
    auto bytes = [](std::string_view text) { return Bytes(text.begin(), text.end()); };

    EXPECT_FALSE(UserData::sharedInGroup()) << "nothing stored yet";

    store(bytes("[]"));
    EXPECT_FALSE(UserData::sharedInGroup()) << "not an object";
    store(bytes("{\"zerezozuList\":"));
    EXPECT_FALSE(UserData::sharedInGroup()) << "not JSON";
    // The text is a good record, so the kind of the stored value is the only reason for the
    // refusal.
    store(std::string(R"({"zerezozuList":[],"tags":[]})"));
    EXPECT_FALSE(UserData::sharedInGroup()) << "text, not data";

    UserData data;
    data.setZerezozuList({decision({.id = "D1", .name = "Lunch", .optionNames = {"Soup"}})});
    data.setSelectedZerezozuID("D1");
    data.setSpinOffset(0.5f);
    store(JsonEncoder().encodeToBytes(data));
    // Changes the record in memory after it was stored. What is read next comes from the stored
    // entry and so must have no selected tag.
    data.setSelectedTagID("T1");

    const std::optional<UserData> shared = UserData::sharedInGroup();
    ASSERT_TRUE(shared);
    EXPECT_FALSE(shared->selectedTagID());
    EXPECT_EQ(idsOf(shared->zerezozuList()), (Ids{"D1"}));
    EXPECT_EQ(shared->selectedZerezozuID(), std::string("D1"));
    EXPECT_EQ(shared->spinOffset(), 0.5f);

    // A record whose lists fell back still reads: only the top level can fail.
    store(bytes(R"({"zerezozuList":"broken","selectedZerezozuID":"D1"})"));
    // Fatal if absent, because the next line reads the result without checking.
    ASSERT_TRUE(UserData::sharedInGroup());
    EXPECT_TRUE(UserData::sharedInGroup()->zerezozuList().empty());
}

TEST_F(UserDataTest, SharedInGroupIsAbsentWhenTheSuiteCannotBeOpened) {
    const TemporaryStorage storage;
    // The container would have to be made inside a plain file.
    const std::filesystem::path blocker = storage.root() / "file";
    // The temporary stream is closed at the end of the statement, so the file is there before the
    // path below it is used. No directory can be made beneath a regular file, hence opening the
    // suite has to fail.
    std::ofstream(blocker) << "x";
    ::setenv("WHEELWISE_APP_GROUP", (blocker / "group").c_str(), 1);
    EXPECT_FALSE(SharedAppGroup::userDefaults());
    EXPECT_FALSE(UserData::sharedInGroup());
}

} // namespace

// One decision read on its own answers exactly as the full decode followed by getZerezozu():
// over stores that read, stores whose list reads as empty, and text that does not decode.
TEST(UserData, DecodingOneDecisionAnswersAsTheFullDecode) {
    // Writes a decision with a single option. For "a" that is the option id "a-o", so two
    // decisions with the same id differ only in name.
    const auto decisionText = [](const std::string &id, const std::string &name) {
        return R"({"id":")" + id + R"(","name":")" + name + R"(","options":[{"id":")" + id +
               R"(-o","name":"Only"}],"rank":"0|a"})";
    };
    const std::string a = decisionText("a", "First");
    const std::string b = decisionText("b", "Second");
    // Has the id of the first decision but another name, so the comparison shows which of the two
    // was picked.
    const std::string a2 = decisionText("a", "Twin");
    const std::string broken = R"({"id":"x","name":3,"options":[]})";
    // With selection "b" in the first store, asking for nothing gives "Second" and asking for "a"
    // gives "First". With 7 as the selection only the question without an id comes back empty, as
    // the list still reads. The run of 100000 open brackets tries very deep nesting. 1e400 is
    // beyond the range of a double; the test does not say what becomes of such a store, only that
    // both ways must agree.
    const std::string stores[] = {
        "{\"zerezozuList\":[" + a + "," + b + "],\"selectedZerezozuID\":\"b\"}",
        "{\"zerezozuList\":[" + a + "," + b + "]}",
        "{\"zerezozuList\":[" + a + "," + b + "],\"selectedZerezozuID\":7}",
        "{\"zerezozuList\":[" + a + "," + b + "],\"selectedZerezozuID\":null}",
        "{\"zerezozuList\":[" + a + "," + a2 + "],\"selectedZerezozuID\":\"a\"}",
        // Any decision that does not decode empties the list, before or after the one asked.
        "{\"zerezozuList\":[" + a + "," + broken + "],\"selectedZerezozuID\":\"a\"}",
        "{\"zerezozuList\":[" + broken + "," + b + "],\"selectedZerezozuID\":\"b\"}",
        "{\"zerezozuList\":[" + a + ",[]],\"selectedZerezozuID\":\"a\"}",
        "{\"zerezozuList\":{\"a\":" + a + "},\"selectedZerezozuID\":\"a\"}",
        "{\"zerezozuList\":null,\"selectedZerezozuID\":\"a\"}",
        "{\"selectedZerezozuID\":\"a\"}",
        // What else does not read changes nothing.
        "{\"zerezozuList\":[" + a +
            "],\"tags\":[1],\"spinOffset\":\"x\",\"selectedZerezozuID\":\"a\"}",
        // A repeated key: the later value counts.
        "{\"zerezozuList\":[" + a + "],\"zerezozuList\":[" + b +
            "],\"selectedZerezozuID\":\"a\",\"selectedZerezozuID\":\"b\"}",
        // Older keys of a decision.
        R"({"zerezozuList":[{"id":"old","name":"Old","options":[{"id":"o","name":"O"}],)"
        R"("allowRepeats":true,"createdAt":5}],"selectedZerezozuID":"old"})",
        "{}",
        "[]",
        "\"text\"",
        "{\"zerezozuList\":[" + a + "]",
        "not json",
        "",
        std::string(100000, '['),
        "{\"zerezozuList\":[" + a + "],\"selectedZerezozuID\":\"a\",\"spinOffset\":1e400}",
    };
    // The absent id asks for the selected decision, while "" is an id like the others. "x" belongs
    // to the broken decision, which neither way may return.
    const std::optional<std::string> ids[] = {std::nullopt, "a", "b", "old", "x", "missing", ""};
    for (const std::string &store : stores) {
        // Stays absent when the store does not decode, and then the expected answer is absent for
        // each id. Other kinds of exception are not caught and fail the test.
        std::optional<UserData> full;
        try {
            full = JsonDecoder().decode<UserData>(store);
        } catch (const DecodingError &) {
        }
        for (const std::optional<std::string> &id : ids) {
            // Cut to 200 characters because one of the stores is 100000 long.
            SCOPED_TRACE(store.substr(0, 200) + " asking " + id.value_or("(selected)"));
            const std::optional<Zerezozu> expected = full ? full->getZerezozu(id) : std::nullopt;
            // Takes the raw text, not the decoded record, and must answer with an absent value
            // where the full decode throws: an exception from here would fail the test.
            EXPECT_EQ(UserData::decodeDecision(store, id), expected);
        }
    }
}
