/*
 * Checks the text form in which a suite of defaults is stored, from Base64 for single byte values
 * up to whole suites. Values go through encodeSuite and back through decodeSuite and must compare
 * equal, kind included, while malformed text must give an empty result rather than a partly filled
 * map. Both directions are expected to report failure as an empty optional. The tests share no
 * state, so they can run in any order.
 */
#include "Platform/Defaults/DefaultsCoding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Platform;

namespace {

// Takes the characters one for one as bytes. The braces pick the iterator-range constructor,
// because iterators do not convert to byte elements.
DefaultsValue::Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace

// The prefixes of "foobar" run through the padding lengths: one leftover byte gives two padding
// signs, two give one, and full groups of three give none. "foob" is the group Zm9v plus one byte,
// Yg==.
TEST(DefaultsCoding, Base64MatchesTheStandardVectors) {
    const struct {
        std::string_view plain;
        std::string_view encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(DefaultsCoding::encodeBase64(bytesOf(testCase.plain)), testCase.encoded);
        EXPECT_EQ(DefaultsCoding::decodeBase64(testCase.encoded), bytesOf(testCase.plain));
    }
    // All 256 byte values in order. Since 256 = 85 * 3 + 1, the round trip also ends in a group
    // with a single byte and two padding signs.
    const DefaultsValue::Bytes everyByte = [] {
        DefaultsValue::Bytes bytes;
        for (int value = 0; value < 256; ++value) {
            bytes.push_back(static_cast<std::uint8_t>(value));
        }
        return bytes;
    }();
    EXPECT_EQ(DefaultsCoding::decodeBase64(DefaultsCoding::encodeBase64(everyByte)), everyByte);
}

// Besides wrong padding, whitespace and the URL alphabet, leftover bits must be zero. In "Zh=="
// the h stands for 33, binary 100001, of which a single byte uses just the top two bits; a lenient
// decoder would return the same byte as for "Zg==".
TEST(DefaultsCoding, Base64DecodingIsStrict) {
    for (const std::string_view text : {"Zg", "Zg=", "Zg=a", "Z===", "====", "Zm9v\n", "Zm 9",
                                        "Zh==", "Zm9=", "Zm-v", "Zm_v", "=Zm9"}) {
        EXPECT_FALSE(DefaultsCoding::decodeBase64(text)) << text;
    }
}

TEST(DefaultsCoding, EveryKindSurvivesTheFileForm) {
    // Several entries imitate the stored form itself: text that looks like Base64 or like a
    // wrapped value, and maps whose keys are "data", "map" or "real". They must come back as the
    // kind they went in as, and 4.0 must not turn into an integer.
    const DefaultsValue::Map values{
        {"data", DefaultsValue::Bytes{0, 1, 254, 255}},
        {"emptyData", DefaultsValue::Bytes{}},
        {"base64Text", "AAH+/w=="},
        {"text", "caf\xC3\xA9 \"quoted\" \\ / {\"data\": \"AA==\"}"},
        {"integer", std::int64_t{9007199254740993}}, // not representable as a double
        {"negative", -12},
        {"integralReal", 4.0},
        {"real", 0.1},
        {"tiny", 5e-324},
        {"huge", 1e300},
        {"true", true},
        {"false", false},
        {"list", DefaultsValue::List{1, "a", DefaultsValue::Bytes{7}, DefaultsValue::List{}}},
        {"map", DefaultsValue::Map{{"data", "not bytes"},
                                   {"map", DefaultsValue::Map{{"inner", 2.5}}},
                                   {"real", "nan"}}},
        {"emptyMap", DefaultsValue::Map{}},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"minusInfinity", -std::numeric_limits<double>::infinity()},
        {"", "an empty key"},
    };
    const auto text = DefaultsCoding::encodeSuite(values);
    ASSERT_TRUE(text);
    EXPECT_EQ(DefaultsCoding::decodeSuite(*text), values);
}

// NaN is unequal to itself, so it cannot be part of the map comparison above and is checked with
// isnan instead.
TEST(DefaultsCoding, NotANumberSurvivesTheFileForm) {
    const auto text =
        DefaultsCoding::encodeSuite({{"nan", std::numeric_limits<double>::quiet_NaN()}});
    ASSERT_TRUE(text);
    const auto decoded = DefaultsCoding::decodeSuite(*text);
    ASSERT_TRUE(decoded);
    const auto number = decoded->at("nan").number();
    ASSERT_TRUE(number);
    EXPECT_TRUE(std::isnan(*number));
}

// The byte FF cannot occur in UTF-8, and C3 opens a two-byte sequence that is cut off here. The
// second case puts the bad text in a key, which is checked like a value.
TEST(DefaultsCoding, TextThatIsNotUtf8CannotBeWritten) {
    EXPECT_FALSE(DefaultsCoding::encodeSuite({{"bad", "\xFF\xFE"}}));
    EXPECT_FALSE(DefaultsCoding::encodeSuite({{"\xC3", 1}}));
}

TEST(DefaultsCoding, AnythingButTheExactFormIsRejected) {
    // Apart from broken JSON, the texts use null, which has no kind, objects that do not carry
    // exactly one known wrapper name, and 18446744073709551615, which is 2^64 - 1 and exceeds a
    // signed 64-bit integer.
    for (const std::string_view text : {
             "",
             "not json",
             "{\"a\": 1",
             "[]",
             "\"text\"",
             "{\"a\": null}",
             "{\"a\": [1, null]}",
             "{\"a\": {}}",
             "{\"a\": {\"data\": \"AA==\", \"map\": {}}}",
             "{\"a\": {\"data\": \"not base64\"}}",
             "{\"a\": {\"data\": 1}}",
             "{\"a\": {\"map\": []}}",
             "{\"a\": {\"map\": {\"b\": null}}}",
             "{\"a\": {\"real\": \"infinity\"}}",
             "{\"a\": {\"other\": 1}}",
             "{\"a\": 18446744073709551615}",
             "{\"a\": 1} trailing",
         }) {
        EXPECT_FALSE(DefaultsCoding::decodeSuite(text)) << text;
    }
    // An object without keys is a valid empty suite, unlike the empty text in the list above.
    EXPECT_EQ(DefaultsCoding::decodeSuite("{}"), DefaultsValue::Map{});
}

// A suite nested thousands of levels deep (a few kilobytes) is refused rather than recursed
// into; one within the limit reads.
TEST(DefaultsCoding, NestingBeyondTheLimitIsRefused) {
    const auto nestedLists = [](std::size_t levels) {
        return "{\"k\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
    };
    // Each level costs two JSON objects, the wrapper and the map in it: one level gives
    // {"k":{"map":{"k":1}}}, and 200 levels nest 401 objects with the outer one.
    const auto nestedMaps = [](std::size_t levels) {
        std::string text = "{\"k\":";
        for (std::size_t level = 0; level < levels; ++level) {
            text += "{\"map\":{\"k\":";
        }
        text += "1";
        for (std::size_t level = 0; level < levels; ++level) {
            text += "}}";
        }
        return text + "}";
    };
    EXPECT_FALSE(DefaultsCoding::decodeSuite(nestedLists(12000)));
    EXPECT_FALSE(DefaultsCoding::decodeSuite(nestedMaps(12000)));
    EXPECT_FALSE(DefaultsCoding::decodeSuite(std::string(100000, '[')));
    EXPECT_TRUE(DefaultsCoding::decodeSuite(nestedLists(500)));
    EXPECT_TRUE(DefaultsCoding::decodeSuite(nestedMaps(200)));
    // A number beyond double is text that is not a suite, not an error of the JSON library.
    EXPECT_FALSE(DefaultsCoding::decodeSuite(R"({"k":1e400})"));
}
