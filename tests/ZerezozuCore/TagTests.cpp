/*
 * Pins down how a Tag is built, compared, ordered, described and carried through JSON. Most JSON
 * tests go through decodeTag and encodeTag, whose settings argument selects how dates are written.
 * Tests that depend on the time hold a ScopedNow, which replaces the clock while it is in scope,
 * and the fixture fixes the locale because tags with equal dates are ordered by localized name.
 * Expected JSON is compared as whole strings, so key order and left-out keys matter as much as the
 * values.
 */
#include "ZerezozuCore/Locale.h"
#include "ZerezozuCore/Rankable.h"
#include "ZerezozuCore/Tag.h"
#include "tests/ZerezozuCore/Dates.h"

#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace ZerezozuCore;

using ZerezozuCore::Testing::at;

namespace {

// Checked while compiling: if Tag stops meeting the concept, the test program does not build.
static_assert(Rankable<Tag>);

// Decoding errors pass through as exceptions, which the failure tests rely on. With the default
// settings dates are plain numbers.
Tag decodeTag(std::string_view json, JsonCoderSettings settings = {}) {
    return JsonDecoder(settings).decode<Tag>(json);
}

std::string encodeTag(const Tag &tag, JsonCoderSettings settings = {}) {
    return JsonEncoder(settings).encode(tag);
}

// Fixes the locale for each test, so that name ordering doesn't depend on the machine, and clears
// the override afterwards.
class TagTest : public ::testing::Test {
protected:
    void SetUp() override { Locale::setCurrentForTesting("en_US"); }
    void TearDown() override { Locale::setCurrentForTesting(std::nullopt); }
};

// Accepts the 8-4-4-4-12 layout, 32 hex digits and 4 hyphens, with no lower-case letters. It does
// not look at the version or variant digits.
bool isUpperCaseUuid(const std::string &text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The hyphens follow groups of 8, 4, 4 and 4 digits: 8, then 8+1+4 = 13, 18 and 23.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') {
                return false;
            }
        } else if (!std::isxdigit(static_cast<unsigned char>(c)) ||
                   std::islower(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

TEST_F(TagTest, InitialiserMakesAnUpperCaseUuidAndStampsBothDatesOnce) {
    // The clock is fixed before the tags are built, so both dates can be compared with an exact
    // value.
    const ScopedNow now([] { return at(700000000); });
    const Tag first(std::nullopt, "Work");
    const Tag second(std::nullopt, "Work");

    EXPECT_TRUE(isUpperCaseUuid(first.id())) << first.id();
    // Same name and same instant, so the identifiers can't be derived from either.
    EXPECT_NE(first.id(), second.id());
    EXPECT_EQ(first.name(), "Work");
    EXPECT_EQ(first.createdAt(), at(700000000));
    EXPECT_EQ(first.updatedAt(), at(700000000));
    EXPECT_FALSE(first.color());
    EXPECT_FALSE(first.rank());
    EXPECT_FALSE(first.recordData());
}

TEST_F(TagTest, InitialiserKeepsGivenValuesAndColourTextAsItIs) {
    // None of these forms is checked, completed or changed in case: a two-digit hex colour and
    // mixed-case digits come back exactly as given.
    for (const char *color : {"red", "#12", "#ff00FF", ""}) {
        const Tag tag("T1", "Home", std::string(color), std::string("0|hzzzzz:"));
        EXPECT_EQ(tag.id(), "T1");
        EXPECT_EQ(tag.color(), std::string(color));
        EXPECT_EQ(tag.rank(), std::string("0|hzzzzz:"));
        // Kept through a round trip too.
        EXPECT_EQ(decodeTag(encodeTag(tag)).color(), std::string(color));
    }
}

TEST_F(TagTest, SettersStampNothing) {
    const ScopedNow now([] { return at(100); });
    Tag tag("T1", "Home");
    {
        // Moves the clock on from 100 to 200 for the setters. Had one of them stamped a date, 200
        // would show up below. Changing updatedAt is left to the caller.
        const ScopedNow later([] { return at(200); });
        tag.setName("Office");
        tag.setColor("#00FF00");
        tag.setRank("0|i00000:");
    }
    EXPECT_EQ(tag.updatedAt(), at(100));
    EXPECT_EQ(tag.createdAt(), at(100));
}

TEST_F(TagTest, MinimalObjectDecodesWithNothingElseAndEncodesBackToTheSameTwoKeys) {
    const Tag tag = decodeTag(R"({"id":"T1","name":"Work"})");
    EXPECT_EQ(tag.id(), "T1");
    EXPECT_EQ(tag.name(), "Work");
    EXPECT_FALSE(tag.color());
    EXPECT_FALSE(tag.rank());
    // Decoding does not fill in dates, unlike the initialiser, which stamps both.
    EXPECT_FALSE(tag.createdAt());
    EXPECT_FALSE(tag.updatedAt());
    EXPECT_FALSE(tag.recordData());
    // Absent optionals are left out of the output instead of being written as null.
    EXPECT_EQ(encodeTag(tag), R"({"id":"T1","name":"Work"})");
}

TEST_F(TagTest, EncodesEveryPresentFieldInDeclaredOrder) {
    const ScopedNow now([] { return at(700000000); });
    Tag tag("T1", "Work", std::string("#FF0000"), std::string("0|hzzzzz:"));
    // The half second shows that fractions survive, while the whole number in created_at is
    // written without a decimal point.
    tag.setUpdatedAt(at(700000100.5));
    // Bytes are written as base64: 1, 2, 3 becomes AQID.
    tag.setRecordData(Bytes{1, 2, 3});

    EXPECT_EQ(encodeTag(tag),
              R"({"id":"T1","name":"Work","color":"#FF0000","rank":"0|hzzzzz:",)"
              R"("created_at":700000000,"updated_at":700000100.5,"record_data":"AQID"})");

    // Dates take the coder's form.
    tag.setUpdatedAt(at(700000100));
    // The numeric dates count seconds from the start of 2001 in UTC, so 700000000 is
    // 2023-03-08T20:26:40Z, and the 100 seconds added give 20:28:20. Milliseconds are written even
    // when zero.
    EXPECT_EQ(encodeTag(tag, JsonCoderSettings::iso8601()),
              R"({"id":"T1","name":"Work","color":"#FF0000","rank":"0|hzzzzz:",)"
              R"("created_at":"2023-03-08T20:26:40.000Z","updated_at":"2023-03-08T20:28:20.000Z",)"
              R"("record_data":"AQID"})");
}

TEST_F(TagTest, ReadsOlderCamelCaseKeysOnlyWhenTheCurrentKeyYieldsNothing) {
    // One JSON text with the values it should give; nullopt means the field must end up absent.
    struct Case {
        const char *name;
        const char *json;
        std::optional<Date> createdAt;
        std::optional<Date> updatedAt;
        std::optional<Bytes> recordData;
    };
    // The older and current keys hold different values wherever both are set, so the result tells
    // which one was read: AQ== is the byte 1 and Ag== the byte 2. A null under the current key
    // counts as nothing and lets the older key answer.
    const Case cases[] = {
        {"older keys only",
         R"({"id":"T","name":"N","createdAt":10,"updatedAt":20,"recordData":"AQ=="})", at(10),
         at(20), Bytes{1}},
        {"both keys: current wins",
         R"({"id":"T","name":"N","created_at":11,"createdAt":10,"updated_at":21,"updatedAt":20,)"
         R"("record_data":"Ag==","recordData":"AQ=="})",
         at(11), at(21), Bytes{2}},
        {"current null: older key",
         R"({"id":"T","name":"N","created_at":null,"createdAt":10,"updated_at":null,)"
         R"("updatedAt":20,"record_data":null,"recordData":"AQ=="})",
         at(10), at(20), Bytes{1}},
        {"both null", R"({"id":"T","name":"N","created_at":null,"createdAt":null})", std::nullopt,
         std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Tag tag = decodeTag(c.json);
        EXPECT_EQ(tag.createdAt(), c.createdAt);
        EXPECT_EQ(tag.updatedAt(), c.updatedAt);
        EXPECT_EQ(tag.recordData(), c.recordData);
    }

    // Written again, only the current keys appear.
    EXPECT_EQ(encodeTag(decodeTag(cases[0].json)),
              R"({"id":"T","name":"N","created_at":10,"updated_at":20,"record_data":"AQ=="})");
}

TEST_F(TagTest, DecodingFailsOnMissingRequiredKeysAndWrongTypes) {
    // Pairs a JSON text with the kind of error it must raise, not just with the fact of failing.
    struct Case {
        const char *json;
        DecodingError::Kind kind;
    };
    // A required key that is missing gives KeyNotFound, one that is present but null gives
    // ValueNotFound, and a value of another JSON type gives TypeMismatch. Bad base64 is a string,
    // the right type, so it counts as DataCorrupted instead.
    const Case cases[] = {
        {R"(["T","N"])", DecodingError::Kind::TypeMismatch},
        {R"({"name":"N"})", DecodingError::Kind::KeyNotFound},
        {R"({"id":"T"})", DecodingError::Kind::KeyNotFound},
        {R"({"id":null,"name":"N"})", DecodingError::Kind::ValueNotFound},
        {R"({"id":"T","name":5})", DecodingError::Kind::TypeMismatch},
        {R"({"id":"T","name":"N","color":255})", DecodingError::Kind::TypeMismatch},
        {R"({"id":"T","name":"N","rank":[]})", DecodingError::Kind::TypeMismatch},
        {R"({"id":"T","name":"N","created_at":"yesterday"})", DecodingError::Kind::TypeMismatch},
        // A wrong current key fails even when the older key holds a good value.
        {R"({"id":"T","name":"N","updated_at":"x","updatedAt":10})",
         DecodingError::Kind::TypeMismatch},
        {R"({"id":"T","name":"N","record_data":"not base64!"})",
         DecodingError::Kind::DataCorrupted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        try {
            decodeTag(c.json);
            // Reached when decoding did not throw. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), c.kind) << error.what();
        }
    }

    // Under an ISO 8601 decoder a number is no date.
    EXPECT_THROW(
        decodeTag(R"({"id":"T","name":"N","created_at":10})", JsonCoderSettings::iso8601()),
        DecodingError);
    // The text has the shape of a date, but month 13 and day 45 don't exist, so matching the shape
    // is not enough.
    EXPECT_THROW(decodeTag(R"({"id":"T","name":"N","created_at":"2023-13-45T00:00:00Z"})",
                           JsonCoderSettings::iso8601()),
                 DecodingError);
}

TEST_F(TagTest, UnknownKeysAreIgnored) {
    // The key colour differs from color by one letter and is ignored like extra. Neither is kept,
    // so encoding the tag again drops both.
    const Tag tag = decodeTag(R"({"id":"T","name":"N","colour":"#000","extra":{"a":1}})");
    EXPECT_FALSE(tag.color());
    EXPECT_EQ(encodeTag(tag), R"({"id":"T","name":"N"})");
}

TEST_F(TagTest, EqualityIsIdNameAndColourAndHashingIsById) {
    Tag base("T1", "Work", std::string("#FF0000"), std::string("0|a:"));
    base.setCreatedAt(at(1));
    base.setUpdatedAt(at(2));

    // Changes each field that equality leaves out: rank, both dates and the record data. The copy
    // must still equal base.
    Tag moved = base;
    moved.setRank("0|b:");
    moved.setCreatedAt(std::nullopt);
    moved.setUpdatedAt(at(99));
    moved.setRecordData(Bytes{9});
    EXPECT_EQ(moved, base);

    Tag renamed = base;
    renamed.setName("Home");
    EXPECT_NE(renamed, base);

    Tag uncoloured = base;
    uncoloured.setColor(std::nullopt);
    EXPECT_NE(uncoloured, base);
    // Two absent colours count as equal.
    Tag alsoUncoloured = uncoloured;
    EXPECT_EQ(alsoUncoloured, uncoloured);

    EXPECT_NE(Tag("T2", "Work", std::string("#FF0000")), base);

    const std::hash<Tag> hash;
    // Equal tags must hash alike for unordered containers to work. The renamed and uncoloured tags
    // are unequal to base yet share its hash, which is allowed and follows from hashing the id
    // alone.
    EXPECT_EQ(hash(moved), hash(base));
    EXPECT_EQ(hash(renamed), hash(base));
    EXPECT_EQ(hash(uncoloured), hash(base));
}

TEST_F(TagTest, OrdersByChangeDateThenByLocalizedName) {
    // Builds a tag with a generated id and then replaces the date stamped by the initialiser, or
    // clears it when given nullopt.
    auto tag = [](const char *name, std::optional<Date> updatedAt) {
        Tag t(std::nullopt, name);
        t.setUpdatedAt(updatedAt);
        return t;
    };
    // Both directions are listed, so a tie can be told from an ordered pair: false in both means
    // neither goes first.
    struct Case {
        const char *what;
        Tag lhs;
        Tag rhs;
        bool less;    // lhs < rhs
        bool greater; // rhs < lhs
    };
    // The date decides first and the name is consulted on a tie. The date -1e9 is already decades
    // before 2001, yet a missing date still sorts before it. The accented name begins with the
    // UTF-8 bytes C3 A9, which a byte comparison would put after f.
    const Case cases[] = {
        {"absent date is the distant past", tag("Zed", std::nullopt), tag("Abe", at(-1e9)), true,
         false},
        {"earlier date first, whatever the names", tag("Zed", at(1)), tag("Abe", at(2)), true,
         false},
        {"equal dates: apple before Banana, not byte order", tag("apple", at(5)),
         tag("Banana", at(5)), true, false},
        {"equal dates: accents sort by the locale", tag("\xC3\xA9tude", at(5)), tag("fig", at(5)),
         true, false},
        {"both dates absent: by name", tag("apple", std::nullopt), tag("Banana", std::nullopt),
         true, false},
        {"same date and name: neither", tag("Same", at(5)), tag("Same", at(5)), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.lhs < c.rhs, c.less);
        EXPECT_EQ(c.rhs < c.lhs, c.greater);
        // The derived comparisons follow from < alone.
        EXPECT_EQ(c.rhs > c.lhs, c.less);
        // In the tie row both <= and >= hold although the two tags have different generated ids
        // and so are not equal. Ordering ties and equality are separate notions here.
        EXPECT_EQ(c.lhs <= c.rhs, !c.greater);
        EXPECT_EQ(c.lhs >= c.rhs, !c.less);
        EXPECT_EQ(c.lhs > c.rhs, c.greater);
    }
}

TEST_F(TagTest, AllIsOneSharedConstant) {
    const Tag &first = Tag::all();
    {
        // If the constant were rebuilt on a later call, its dates would follow this changed clock.
        const ScopedNow later([] { return at(123456789); });
        const Tag &second = Tag::all();
        // Compares addresses: callers get the same object each time, not equal copies.
        EXPECT_EQ(&first, &second);
        EXPECT_EQ(second.createdAt(), first.createdAt());
        EXPECT_EQ(second.updatedAt(), first.updatedAt());
    }
    EXPECT_EQ(first.id(), "4a9_1d_411");
    EXPECT_EQ(first.id(), Tag::allID);
    EXPECT_EQ(first.name(), "All");
    EXPECT_FALSE(first.color());
    EXPECT_FALSE(first.rank());
    EXPECT_FALSE(first.recordData());
    // Needed before the comparison below, which two absent dates would also satisfy.
    ASSERT_TRUE(first.createdAt());
    EXPECT_EQ(first.createdAt(), first.updatedAt());
}

TEST_F(TagTest, DescriptionShowsAtMostSixCharactersOfTheId) {
    EXPECT_EQ(Tag("ABCDEF-123", "N").description(), "[Tag id: ABCDEF]");
    // An id shorter than six characters is shown whole, without padding.
    EXPECT_EQ(Tag("AB", "N").description(), "[Tag id: AB]");
    EXPECT_EQ(Tag("", "N").description(), "[Tag id: ]");
}

} // namespace
