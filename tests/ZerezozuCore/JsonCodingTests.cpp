/*
 * Pins down the JSON layer from both sides: the exact text the encoder writes and the values or
 * typed errors the decoder gives back. Most tests pass through Sample, a record whose `encode`
 * chains a JsonObjectWriter and whose `decode` pulls fields from a JsonObject, so key order,
 * optional fields and error paths are all seen from a record's point of view. Streamed covers the
 * second way of writing, straight to text, which has to match the dump of the tree. The remaining
 * tests feed raw text to the parser to fix its limits on depth, number range, encoding and
 * trailing bytes.
 */
#include "Platform/Defaults/JsonNesting.h"
#include "ZerezozuCore/JsonCoding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace ZerezozuCore;

namespace {

// A small record with every kind of field, coded the way the real records are.
struct Sample {
    static constexpr std::string_view typeName = "Sample";

    std::string name;
    std::optional<float> weight;
    std::optional<double> duration;
    std::optional<Date> createdAt;
    std::optional<Bytes> data;
    std::vector<std::string> tags;

    // The order of the calls is the order of the keys in the text. `name` and `tags` are written
    // even when empty, while the optional fields leave no key behind when they hold nothing.
    Json encode(const JsonEncoder &encoder) const {
        return JsonObjectWriter(encoder)
            .encode("name", name)
            .encodeIfPresent("weight", weight)
            .encodeIfPresent("duration", duration)
            .encodeIfPresent("created_at", createdAt)
            .encodeIfPresent("data", data)
            .encode("tags", tags)
            .take();
    }

    // Fields are read in this order, so with several bad fields the first one read here decides
    // which error is reported.
    static Sample decode(const JsonValue &value) {
        const JsonObject object = value.object();
        Sample sample;
        sample.name = object.decode<std::string>("name");
        sample.weight = object.decodeIfPresent<float>("weight");
        sample.duration = object.decodeIfPresent<double>("duration");
        // The second key is consulted when the first is missing or null. An error names the key
        // that was really read, as the path ending in "createdAt" further down shows.
        sample.createdAt = object.decodeIfPresent<Date>("created_at", "createdAt");
        sample.data = object.decodeIfPresent<Bytes>("data");
        // A missing list reads as an empty one, although `encode` writes the key even for an empty
        // list.
        sample.tags = object.decodeIfPresent<std::vector<std::string>>("tags").value_or(
            std::vector<std::string>{});
        return sample;
    }
};

// Returns the error so that callers can examine it outside a catch block. If decoding succeeds,
// the test is marked as failed and a placeholder error is returned, so the caller's remaining
// checks can still run.
DecodingError decodingError(std::string_view text, JsonDecoder decoder = JsonDecoder()) {
    try {
        decoder.decode<Sample>(text);
    } catch (const DecodingError &error) {
        return error;
    }
    ADD_FAILURE() << "decoding succeeded: " << text;
    return DecodingError(DecodingError::Kind::DataCorrupted, "", std::nullopt, {}, "");
}

} // namespace

TEST(JsonCoding, WritesKeysInDeclaredOrderAndLeavesAbsentOptionalsOut) {
    Sample sample;
    sample.name = "Lunch";
    sample.tags = {"b", "a"};
    // The tags keep the order they were given, "b" before "a"; nothing sorts them.
    EXPECT_EQ(JsonEncoder().encode(sample), R"({"name":"Lunch","tags":["b","a"]})");

    sample.weight = 2.0f;
    sample.duration = 4.0;
    sample.createdAt = Date::fromTimeIntervalSinceReferenceDate(12.5);
    sample.data = Bytes{'h', 'i'};
    // Whole numbers lose their fraction: 2.0f is written as 2 and 4.0 as 4. The date is the bare
    // count of seconds since the reference date, and the two bytes become Base64 text.
    EXPECT_EQ(
        JsonEncoder().encode(sample),
        R"({"name":"Lunch","weight":2,"duration":4,"created_at":12.5,"data":"aGk=","tags":["b","a"]})");
}

TEST(JsonCoding, WritesNumbersInTheirShortestForm) {
    struct Case {
        Json json;
        std::string text;
    };
    // A float is shortened as a float: 0.1f gives 0.1, not the longer digits it would show once
    // widened to double. Large whole values such as 7.3e9 are written out in full, while 1e-7f
    // keeps a two-digit exponent.
    const Case cases[] = {
        {jsonNumber(0.1f), "0.1"},
        {jsonNumber(0.5f), "0.5"},
        {jsonNumber(9999.0f), "9999"},
        {jsonNumber(-1.0f), "-1"},
        {jsonNumber(1e-7f), "1e-07"},
        {jsonNumber(3.4028235e38f), "3.4028235e+38"},
        {jsonNumber(4.0), "4"},
        {jsonNumber(0.1), "0.1"},
        {jsonNumber(1.0 / 3.0), "0.3333333333333333"},
        {jsonNumber(7.3e9), "7300000000"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.json.dump(), c.text);
    }
    // JSON has no notation for NaN or infinity, so these throw instead of producing text that no
    // parser would accept.
    EXPECT_THROW(jsonNumber(std::numeric_limits<float>::quiet_NaN()), EncodingError);
    EXPECT_THROW(jsonNumber(std::numeric_limits<double>::infinity()), EncodingError);
}

TEST(JsonCoding, ReadsBackWhatItWrites) {
    Sample sample;
    sample.name = "Café ☕️";
    sample.weight = 0.1f;
    sample.createdAt = Date::fromTimeIntervalSinceReferenceDate(760000000.25);
    sample.data = Bytes{0, 1, 2, 250, 251, 252, 253};
    // The same settings have to be used for writing and reading, since the date form decides
    // whether the field holds a number or a string.
    for (const JsonCoderSettings &settings : {JsonCoderSettings(), JsonCoderSettings::iso8601()}) {
        const std::string text = JsonEncoder(settings).encode(sample);
        const Sample back = JsonDecoder(settings).decode<Sample>(text);
        EXPECT_EQ(back.name, sample.name);
        EXPECT_EQ(back.weight, sample.weight);
        EXPECT_EQ(back.data, sample.data);
        ASSERT_TRUE(back.createdAt);
        // As a number the date has to come back exactly, hence the tolerance of 0.0; the ISO text
        // is allowed to differ by up to a second.
        EXPECT_NEAR(back.createdAt->timeIntervalSinceReferenceDate(),
                    sample.createdAt->timeIntervalSinceReferenceDate(),
                    settings.dateForm == JsonCoderSettings::DateForm::Iso8601 ? 1.0 : 0.0);
    }
}

TEST(JsonCoding, TheDateFormIsASettingOfTheCoder) {
    Sample sample;
    sample.name = "x";
    sample.createdAt = Date::fromTimeIntervalSince1970(1700000000);
    // The number counts from 2001, not 1970: 1700000000 - 978307200 = 721692800.
    EXPECT_EQ(JsonEncoder().encode(sample), R"({"name":"x","created_at":721692800,"tags":[]})");
    EXPECT_EQ(JsonEncoder(JsonCoderSettings::iso8601()).encode(sample),
              R"({"name":"x","created_at":"2023-11-14T22:13:20.000Z","tags":[]})");

    // Reads the older key, a one-digit fraction and a zone offset together: 23:13:20.5 at +01:00
    // is 22:13:20.5 in UTC, half a second after the instant above.
    const Sample iso =
        JsonDecoder(JsonCoderSettings::iso8601())
            .decode<Sample>(R"({"name":"x","createdAt":"2023-11-14T23:13:20.5+01:00"})");
    ASSERT_TRUE(iso.createdAt);
    EXPECT_DOUBLE_EQ(iso.createdAt->timeIntervalSince1970(), 1700000000.5);
}

TEST(JsonCoding, NullReadsAsAbsentAndTheOlderKeyFillsIn) {
    // The null under `created_at` does not block the older key, so the 3 is used. The unknown key
    // "extra" is skipped without an error.
    const Sample sample = JsonDecoder().decode<Sample>(
        R"({"name":"x","weight":null,"created_at":null,"createdAt":3,"extra":[1,2]})");
    EXPECT_FALSE(sample.weight);
    ASSERT_TRUE(sample.createdAt);
    EXPECT_EQ(sample.createdAt->timeIntervalSinceReferenceDate(), 3);

    // With both keys present the newer one wins, so the result is 1 and not 3.
    const Sample both =
        JsonDecoder().decode<Sample>(R"({"name":"x","created_at":1,"createdAt":3})");
    EXPECT_EQ(both.createdAt->timeIntervalSinceReferenceDate(), 1);
}

TEST(JsonCoding, ReportsTypedErrorsWithTheirPath) {
    struct Case {
        const char *text;
        DecodingError::Kind kind;
        std::string path;
        std::string description;
    };
    // A missing key is reported at the path of the object that lacks it, here the root, while a
    // null or mistyped value is reported at its own key. The number 1e300 is a valid double but
    // exceeds the largest float, so it counts as corrupted data and not as a type mismatch.
    const Case cases[] = {
        {R"({"weight":1})", DecodingError::Kind::KeyNotFound, "[]",
         "No value associated with key \"name\"."},
        {R"({"name":null})", DecodingError::Kind::ValueNotFound, "[\"name\"]",
         "Expected String value but found null instead."},
        {R"({"name":3})", DecodingError::Kind::TypeMismatch, "[\"name\"]",
         "Expected to decode String but found number 3 instead."},
        {R"({"name":"x","weight":"2"})", DecodingError::Kind::TypeMismatch, "[\"weight\"]",
         "Expected to decode Float but found a string instead."},
        {R"({"name":"x","tags":["a",1]})", DecodingError::Kind::TypeMismatch,
         "[\"tags\", \"Index 1\"]", "Expected to decode String but found number 1 instead."},
        {R"({"name":"x","weight":1e300})", DecodingError::Kind::DataCorrupted, "[\"weight\"]",
         "Parsed JSON number <1e+300> does not fit in Float."},
        {R"({"name":"x","data":"not base64!"})", DecodingError::Kind::DataCorrupted, "[\"data\"]",
         "Encountered Data is not valid Base64."},
        {R"([1,2])", DecodingError::Kind::TypeMismatch, "[]",
         "Expected to decode Dictionary<String, Any> but found an array instead."},
        {R"({"name": )", DecodingError::Kind::DataCorrupted, "[]",
         "The given data was not valid JSON."},
    };
    for (const Case &c : cases) {
        const DecodingError error = decodingError(c.text);
        EXPECT_EQ(error.kind(), c.kind) << c.text;
        EXPECT_EQ(error.codingPath().description(), c.path) << c.text;
        EXPECT_EQ(error.debugDescription(), c.description) << c.text;
    }

    // The descriptions are compared as whole strings, including the escaped quotes inside the
    // nested message, so a change in wording or punctuation fails here.
    const DecodingError missing = decodingError(R"({})");
    EXPECT_EQ(missing.codingKeyDescription(), R"(CodingKeys(stringValue: "name", intValue: nil))");
    EXPECT_EQ(
        missing.contextDescription(),
        R"(Context(codingPath: [], debugDescription: "No value associated with key \"name\".", underlyingError: nil))");
    EXPECT_EQ(decodingError(R"({"name":true})").type(), "String");

    // The date's own message has to survive when the date is a field of a record and not the whole
    // value.
    const DecodingError badDate = decodingError(R"({"name":"x","created_at":"yesterday"})",
                                                JsonDecoder(JsonCoderSettings::iso8601()));
    EXPECT_EQ(badDate.debugDescription(), "Expected date string to be ISO8601-formatted, but "
                                          "'yesterday' does not match any supported format.");
}

TEST(JsonCoding, NumbersAreStrictAboutIntegers) {
    const JsonDecoder decoder;
    // A number with a zero fraction counts as an integer, so 2.0 reads as 2, but 2.5 is refused
    // instead of rounded. Booleans and numbers do not stand in for each other in either direction.
    EXPECT_EQ(decoder.fromJson<int>(Json::parse("2.0")), 2);
    EXPECT_THROW(decoder.fromJson<int>(Json::parse("2.5")), DecodingError);
    EXPECT_THROW(decoder.fromJson<int>(Json::parse("true")), DecodingError);
    EXPECT_THROW(decoder.fromJson<bool>(Json::parse("1")), DecodingError);
    EXPECT_EQ(decoder.fromJson<double>(Json::parse("2")), 2.0);
}

// Text from outside fails as a DecodingError, whatever the JSON library meets in it: nesting
// that would exhaust the stack, a number beyond double, bytes that are not UTF-8. The error says
// where and why, and never repeats the text, which is the user's own words.
TEST(JsonCoding, HostileTextFailsAsDataCorruptedWithoutQuotingIt) {
    // Derived from the parser's own constant, whereas the expected messages spell out 512 and byte
    // 513; changing the limit means changing those texts too.
    const std::size_t deep = Platform::JsonNesting::maximumDepth + 1;
    struct Case {
        const char *name;
        std::string text;
        std::string underlying; // the start of the underlying error
    };
    const Case cases[] = {
        {"100 000 open arrays", std::string(100000, '['), "nested more than 512 levels deep"},
        {"balanced, one level too deep", std::string(deep, '[') + std::string(deep, ']'),
         "nested more than 512 levels deep at byte 513"},
        {"objects",
         [] {
             // Builds 20000 objects, each opened inside the last and none of them closed. The
             // depth check has to report this before the missing ends are noticed.
             std::string text;
             for (int level = 0; level < 20000; ++level) {
                 text += "{\"a\":";
             }
             return text;
         }(),
         "nested more than 512 levels deep"},
        {"a number beyond double", "1e400", "a number is out of range"},
        {"in a record", R"({"zerezozuList":[],"spinOffset":-1e400})", "a number is out of range"},
        {"invalid UTF-8", "[\"Noo\xff\xfe dle\"]",
         "parse error at line 1, column 6: syntax error while parsing value - invalid string: "
         "ill-formed UTF-8 byte"},
        {"broken literal", "{\"Noodles\": nul}", "parse error at line 1, column 16"},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        try {
            // Decoding to plain Json keeps record fields out of the picture, so each failure comes
            // from reading the text itself.
            JsonDecoder().decode<Json>(testCase.text);
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::DataCorrupted);
            EXPECT_EQ(error.debugDescription(), "The given data was not valid JSON.");
            ASSERT_TRUE(error.underlyingError());
            // Only the start is compared, because the underlying message may go on with further
            // detail.
            EXPECT_TRUE(error.underlyingError()->starts_with(testCase.underlying))
                << *error.underlyingError();
            // Each fragment is taken from one of the inputs above. The context description is
            // searched because it also carries the underlying error, where a parser's message
            // could repeat the input.
            for (const char *fragment : {"Noo", "\xff", "1e400", "nul"}) {
                EXPECT_EQ(error.contextDescription().find(fragment), std::string::npos)
                    << error.contextDescription();
            }
        }
    }

    // Right at the limit, and far deeper inside a string, the text reads.
    const std::size_t limit = Platform::JsonNesting::maximumDepth;
    // Exactly 512 nested arrays are accepted, one fewer than the balanced case above that fails.
    EXPECT_NO_THROW(JsonDecoder().decode<Json>(std::string(limit, '[') + std::string(limit, ']')));
    std::string objects;
    // Opens `limit` objects. The number 1 put inside them later adds no level, so the finished
    // text is exactly at the limit.
    for (std::size_t level = 0; level < limit; ++level) {
        objects += "{\"a\":";
    }
    EXPECT_NO_THROW(JsonDecoder().decode<Json>(objects + "1" + std::string(limit, '}')));
    // The surrounding array adds one level to a text already at the limit, which shows that arrays
    // and objects share one count.
    EXPECT_THROW(JsonDecoder().decode<Json>("[" + objects + "1" + std::string(limit, '}') + "]"),
                 DecodingError);
    // An innermost empty object counts as a level too.
    EXPECT_THROW(JsonDecoder().decode<Json>(objects + "{}" + std::string(limit, '}')),
                 DecodingError);
    // Dropping the first five characters removes one `{"a":`, leaving 511 levels. The empty object
    // brings the count back to 512, so one closing brace fewer is needed.
    EXPECT_NO_THROW(
        JsonDecoder().decode<Json>(objects.substr(5) + "{}" + std::string(limit - 1, '}')));
    // Brackets inside a string are not nesting. The escaped quote near the end checks that it is
    // read as part of the string and not as its end.
    EXPECT_EQ(JsonDecoder().decode<std::string>("\"" + std::string(100000, '[') + "\\\"\""),
              std::string(100000, '[') + "\"");
}

TEST(JsonCoding, Base64RoundTripsAndRejectsMalformedText) {
    // Lengths 0 to 7 cover every remainder of division by three, and with it no padding, one "="
    // and two. The bytes start at 0xF0, so their high bits are set.
    for (std::size_t length = 0; length < 8; ++length) {
        Bytes bytes;
        for (std::size_t i = 0; i < length; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(0xF0 + i));
        }
        EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes);
    }
    EXPECT_EQ(base64Encode(Bytes{'M', 'a'}), "TWE=");
    // In turn: padding left out, padding before a letter, three padding signs, text continuing
    // after the padding, and a line break inside.
    for (const char *bad : {"TWE", "TW=E", "T===", "TWE=TWE=", "TW\nE="}) {
        EXPECT_FALSE(base64Decode(bad)) << bad;
    }
}

TEST(Date, FormsAndOrder) {
    // The 1970 epoch lies before the 2001 reference date, so its distance from that date is
    // negative. A default Date is the reference date itself.
    const Date date = Date::fromTimeIntervalSince1970(0);
    EXPECT_EQ(date.timeIntervalSinceReferenceDate(), -978307200.0);
    EXPECT_EQ(date.iso8601String(), "1970-01-01T00:00:00Z");
    EXPECT_EQ(Date().description(), "2001-01-01 00:00:00 +0000");
    EXPECT_EQ(describe(std::nullopt), "nil");
    EXPECT_LT(Date::distantPast(), date);
    EXPECT_EQ(Date::distantPast().timeIntervalSince1970(), -62135769600.0);
    EXPECT_EQ(Date::fromIso8601("2024-02-29T12:00:00Z")->iso8601String(), "2024-02-29T12:00:00Z");
    // An empty text, month 13, a date without a time, a time without a zone, and text left over
    // after a complete date all give no value.
    for (const char *bad : {"", "2024-13-01T00:00:00Z", "2024-01-01", "2024-01-01T00:00:00",
                            "2024-01-01T00:00:00Zjunk"}) {
        EXPECT_FALSE(Date::fromIso8601(bad)) << bad;
    }

    // The clock is replaced by a closure with a fixed answer, so `now()` can be compared exactly.
    ScopedNow fixed([] { return Date::fromTimeIntervalSinceReferenceDate(42); });
    EXPECT_EQ(Date::now().timeIntervalSinceReferenceDate(), 42);
}

// The path of a failure deep inside the document is the same however the value was reached:
// through keys and indices, through the older key, through a repeated key (the later counts).
TEST(JsonCoding, APathDeepInsideTheDocumentIsReportedExactly) {
    // Two nested vectors put two index steps into each path. Only `decode` is needed, since this
    // record is never written.
    struct Outer {
        std::vector<std::vector<Sample>> groups;
        static Outer decode(const JsonValue &value) {
            return {value.object().decode<std::vector<std::vector<Sample>>>("groups")};
        }
    };
    struct Case {
        const char *text;
        std::string path;
        std::string description;
    };
    // In the first case the empty first group still counts, so the bad tag sits in group 1, record
    // 1, tag 1. In the third, the later `name` hides a valid earlier one and its 7 is what fails.
    // In the last, the path stops at the record without a name, since there is no value to point
    // to.
    const Case cases[] = {
        {R"({"groups":[[],[{"name":"a"},{"name":"b","tags":["x",{}]}]]})",
         R"(["groups", "Index 1", "Index 1", "tags", "Index 1"])",
         "Expected to decode String but found a dictionary instead."},
        {R"({"groups":[[{"name":"a","createdAt":"soon"}]]})",
         R"(["groups", "Index 0", "Index 0", "createdAt"])",
         "Expected to decode Double but found a string instead."},
        {R"({"groups":[[{"name":"a","name":7}]]})", R"(["groups", "Index 0", "Index 0", "name"])",
         "Expected to decode String but found number 7 instead."},
        {R"({"groups":[[{"name":"a","weight":100000000000000000000000000000000000000000}]]})",
         R"(["groups", "Index 0", "Index 0", "weight"])",
         "Parsed JSON number <1e+41> does not fit in Float."},
        {R"({"groups":[[{"name":"a"}],[{}]]})", R"(["groups", "Index 1", "Index 0"])",
         "No value associated with key \"name\"."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            JsonDecoder().decode<Outer>(std::string_view(c.text));
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.codingPath().description(), c.path);
            EXPECT_EQ(error.debugDescription(), c.description);
        }
    }
    // The later of two values of a key counts, as it always did, however many fields the
    // object has.
    for (const int others : {0, 40}) {
        // The object is left open here, so each check below can append its own repeated key and
        // closing brace.
        std::string text = R"({"name":"a")";
        for (int field = 0; field < others; ++field) {
            text += ",\"f" + std::to_string(field) + "\":" + std::to_string(field);
        }
        EXPECT_EQ(JsonDecoder().decode<Sample>(text + R"(,"name":"b"})").name, "b") << others;
        // An earlier null does no harm when a value follows. In the opposite order the null is
        // what counts, and a required field then fails.
        EXPECT_EQ(JsonDecoder().decode<Sample>(text + R"(,"name":null,"name":"c"})").name, "c");
        EXPECT_THROW(JsonDecoder().decode<Sample>(text + R"(,"name":"b","name":null})"),
                     DecodingError);
    }
    // A plain tree follows the same rule: one "a" remains and it holds the later value.
    EXPECT_EQ(JsonDecoder().decode<Json>(R"({"a":1,"b":2,"a":3})").dump(), R"({"a":3,"b":2})");
}

// An integer beyond the signed range is refused, never read as a negative one.
TEST(JsonCoding, AnUnsignedIntegerBeyondInt64DoesNotFit) {
    try {
        // This is 2^64 - 1, whose bits would read as -1 in a signed 64-bit integer.
        JsonDecoder().decode<std::int64_t>(std::string_view("18446744073709551615"));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.debugDescription(),
                  "Parsed JSON number <18446744073709551615> does not fit in Int64.");
    }
    // Both ends of the signed range still have to read exactly; going through a double would lose
    // the last digits.
    EXPECT_EQ(JsonDecoder().decode<std::int64_t>(std::string_view("9223372036854775807")),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(JsonDecoder().decode<std::int64_t>(std::string_view("-9223372036854775808")),
              std::numeric_limits<std::int64_t>::min());
}

namespace {

// Written straight to text: every kind of field, a nested streamed record, a tree-built one.
struct Streamed {
    // Sample declares no such constant, which makes `tree` the tree-built part inside a streamed
    // record.
    static constexpr bool encodesAsOneObject = true;
    std::string name;
    std::vector<std::string> names;
    std::optional<float> weight;
    std::optional<double> duration;
    std::optional<Date> createdAt;
    std::optional<Bytes> data;
    std::int64_t count = 0;
    std::optional<bool> flag;
    std::optional<Json> payload;
    Sample tree;
    // A vector may be declared here although Streamed is still incomplete, which is what lets the
    // record contain its own kind.
    std::vector<Streamed> children;

    // Both routes run this one function, directly to text through `encoder.encode` and into a tree
    // through `encoder.toJson`, so a field added here is covered by the comparison.
    Json encode(const JsonEncoder &encoder) const {
        return JsonObjectWriter(encoder)
            .encode("name", name)
            .encode("names", names)
            .encodeIfPresent("weight", weight)
            .encodeIfPresent("duration", duration)
            .encodeIfPresent("created_at", createdAt)
            .encodeIfPresent("data", data)
            .encode("count", count)
            .encodeIfPresent("flag", flag)
            .encodeIfPresent("payload", payload)
            .encode("tree", tree)
            .encode("children", children)
            .take();
    }
};

} // namespace

// Records that write as one object are streamed; the text is byte for byte the compact dump of
// the tree the same record builds, whatever its strings and numbers hold.
TEST(JsonCoding, StreamedTextIsTheDumpOfTheTree) {
    // The strings mix characters that need escaping, multi-byte characters and broken UTF-8. The
    // one with a NUL is given its length of 12, because otherwise it would end after "nul ".
    const std::string names[] = {
        "",
        "plain",
        "quote \" backslash \\ slash /",
        "controls \b\f\n\r\t \x01\x1f \x7f",
        std::string("nul \0 inside", 12),
        "Café ☕️ 𝄞",
        "broken \xff\xfe UTF-8 \xc3",
        "truncated \xe2\x98",
    };
    const std::optional<float> weights[] = {std::nullopt, 0.1f, 1.0f, 1e-7f, 3.4028235e38f};
    const std::optional<double> durations[] = {std::nullopt, 0.3333333333333333, 1e21, -2.5e-300,
                                               7.3e9,        123456789012.5};
    // Counts the combinations, 8 names by 5 weights by 6 durations, and varies the remaining
    // fields with them.
    std::size_t round = 0;
    for (const std::string &name : names) {
        for (const auto &weight : weights) {
            for (const auto &duration : durations) {
                Streamed value;
                value.name = name;
                value.names = {name, "b", name};
                value.weight = weight;
                value.duration = duration;
                value.createdAt = Date::fromTimeIntervalSinceReferenceDate(
                    duration.value_or(0.5) * static_cast<double>(round));
                value.data = Bytes(name.begin(), name.end());
                value.count = static_cast<std::int64_t>(round) * -7919;
                // Present in every third round and true in even ones: round 0 gives true, round 3
                // gives false, rounds 1 and 2 leave it out.
                value.flag = round % 3 == 0 ? std::optional(round % 2 == 0) : std::nullopt;
                if (round % 2 == 0) {
                    // The keys are out of alphabetical order and one number is a negative zero,
                    // details in which two writers could easily differ.
                    value.payload = Json::parse(R"({"z":[1,2.5,"x",null,true,{}],"a":-0.0})");
                }
                value.tree.name = name;
                value.tree.weight = weight;
                // The list is built from a copy of `value` taken while its own `children` is still
                // empty, so the nesting stops after one level.
                value.children = {value, Streamed{}};
                for (JsonCoderSettings settings :
                     {JsonCoderSettings(), JsonCoderSettings::iso8601()}) {
                    const JsonEncoder encoder(settings);
                    // The left side may stream while the right side first builds the whole tree
                    // and then prints it. Only their equality is checked, not a fixed text.
                    EXPECT_EQ(encoder.encode(value), encoder.dump(encoder.toJson(value))) << name;
                }
                ++round;
            }
        }
    }
    // A number that cannot be written fails as the tree fails, and the same encoder then
    // writes whole text again.
    const JsonEncoder encoder;
    // The infinity sits in a child, so writing fails after the outer record has already been
    // started.
    Streamed infinite;
    infinite.children = {Streamed{}};
    infinite.children[0].duration = std::numeric_limits<double>::infinity();
    EXPECT_THROW(encoder.encode(infinite), EncodingError);
    // If the failed call had left part of its text in the encoder, it would show up here.
    EXPECT_EQ(encoder.encode(Streamed{}), encoder.dump(encoder.toJson(Streamed{})));
}

// A text is one value and nothing but whitespace after it: a NUL byte ends no text early, and
// whatever follows the value, on any of the reading paths, fails as dataCorrupted.
TEST(JsonCoding, NothingButWhitespaceFollowsTheValue) {
    using namespace std::string_literals;
    // The `s` suffix keeps the bytes after each \0, which would otherwise end the string. The case
    // with a NUL between quotes is refused because JSON does not allow raw control characters in
    // strings.
    const std::string refused[] = {
        "123\0"s,          "123\0 456"s,  "{}\0"s,    "{\"a\":1}\0{\"b\":2}"s,
        "[1,2]\0garbage"s, "\"text\"\0"s, "123 456"s, "{} {}"s,
        "[] x"s,           "\0"s,         "\0{}"s,    "{\"a\":\"b\0\"}"s,
        "1e400\0"s,
    };
    // PrintToString makes NUL bytes visible in the trace, where the plain text would be unclear.
    for (const std::string &text : refused) {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_THROW(JsonDecoder().decode<Json>(text), DecodingError);
        EXPECT_THROW(JsonDecoder().parse(text), DecodingError);
        EXPECT_THROW(JsonDocument::parse(text), DecodingError);
        // In a buffer the parser may read past, as the app's files are read.
        std::string buffer = text;
        // Reserving first guarantees at least `parserPadding` spare bytes behind the text. The
        // call below passes the spare room that is really there, which may be larger.
        buffer.reserve(text.size() + JsonDocument::parserPadding);
        EXPECT_THROW(JsonDocument::parse(buffer, buffer.capacity() - buffer.size()), DecodingError);
    }
    // Whitespace may stand on both sides of the value. The last text holds the six-character
    // escape for NUL, not the byte itself, and is therefore valid.
    for (const std::string &text : {" 123 \n\t\r"s, "{}\n"s, "[1]"s, "\"a\\u0000b\""s}) {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_NO_THROW(JsonDecoder().decode<Json>(text));
        EXPECT_NO_THROW(JsonDocument::parse(text));
    }
}
