/*
 * Checks how RandomNumberConfig gets its defaults, travels through JSON, judges its own validity,
 * measures its range and compares with another. The tests build configurations with designated
 * initialisers, where a field left out takes its default, and pass them through JsonEncoder and
 * JsonDecoder. Reading and validity are separate: the decoder refuses a value that a field cannot
 * hold, while a readable but unusable combination, such as a low bound above the high one, is left
 * for isValid() to report. Equality ignores the id, so tests that care about the id compare it on
 * its own.
 */
#include "Zerezozu/Domain/Models/RandomNumberConfig.h"
#include "ZerezozuCore/JsonCoding.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using ZerezozuCore::DecodingError;
using ZerezozuCore::JsonDecoder;
using ZerezozuCore::JsonEncoder;

namespace {

constexpr std::uint32_t maximum = std::numeric_limits<std::uint32_t>::max();
// In upper case, the form in which ids are kept, so it can be compared directly with id() even
// when the input was in lower case.
constexpr const char *fixedID = "3F2504E0-4F89-41D3-9A0C-0305E82C3301";

RandomNumberConfig readConfig(const std::string &json) {
    return JsonDecoder{}.decode<RandomNumberConfig>(json);
}

} // namespace

TEST(RandomNumberConfigTest, DefaultIsOneToAHundredOneNumberWithRepeats) {
    const RandomNumberConfig config;
    EXPECT_EQ(config.lowBound(), 1u);
    EXPECT_EQ(config.highBound(), 100u);
    EXPECT_EQ(config.count(), 1u);
    EXPECT_TRUE(config.allowRepeat());
    EXPECT_EQ(config.id().size(), 36u);
    EXPECT_NE(config.id(), RandomNumberConfig().id()) << "every configuration gets its own id";
    EXPECT_TRUE(config.isValid());
}

TEST(RandomNumberConfigTest, WritesAllFiveKeysInOrder) {
    const RandomNumberConfig config({.id = fixedID});
    // The whole string is compared, so the order of the keys and the absence of spaces count as
    // much as the values.
    EXPECT_EQ(JsonEncoder{}.encode(config),
              R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","lowBound":1,"highBound":100,)"
              R"("count":1,"allowRepeat":true})");

    // The edges of the unsigned 32-bit fields: 4294967295 has to come out in full, and a count of
    // 0 is written although it is not valid.
    const RandomNumberConfig extremes(
        {.id = fixedID, .lowBound = 0, .highBound = maximum, .count = 0, .allowRepeat = false});
    EXPECT_EQ(JsonEncoder{}.encode(extremes),
              R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","lowBound":0,)"
              R"("highBound":4294967295,"count":0,"allowRepeat":false})");
}

TEST(RandomNumberConfigTest, ReadsBackWhatItWrites) {
    const RandomNumberConfig config(
        {.id = fixedID, .lowBound = 7, .highBound = maximum, .count = 100, .allowRepeat = false});
    const RandomNumberConfig copy = readConfig(JsonEncoder{}.encode(config));
    EXPECT_EQ(copy, config);
    // The comparison above would pass with two different ids, so the id needs its own check.
    EXPECT_EQ(copy.id(), config.id());
}

TEST(RandomNumberConfigTest, MissingOrNullKeysTakeTheirDefaults) {
    const RandomNumberConfig empty = readConfig("{}");
    // The two sides have different ids and are equal because the comparison leaves the id out.
    EXPECT_EQ(empty, RandomNumberConfig());
    EXPECT_EQ(empty.id().size(), 36u);
    EXPECT_NE(empty.id(), readConfig("{}").id()) << "a fresh id for each read";

    // The null count and the absent lowBound both become 1, the two given values are kept, and the
    // unknown key is skipped without an error.
    const RandomNumberConfig partial =
        readConfig(R"({"highBound":6,"count":null,"allowRepeat":false,"extra":[1,2]})");
    EXPECT_EQ(partial, RandomNumberConfig({.highBound = 6, .allowRepeat = false}));
}

TEST(RandomNumberConfigTest, ReadsValuesWithoutCheckingValidity) {
    const RandomNumberConfig config =
        readConfig(R"({"id":"3f2504e0-4f89-41d3-9a0c-0305e82c3301","lowBound":10,"highBound":9,)"
                   R"("count":0,"allowRepeat":true})");
    EXPECT_EQ(config.id(), fixedID) << "a UUID in lower case is read, kept in upper case";
    EXPECT_EQ(config.count(), 0u);
    EXPECT_FALSE(config.isValid());
    // A whole number written as 3.0 is accepted for the count, whereas 1.5 is refused in the
    // failing reads below. The absent highBound becomes 100, far below the low bound, and that
    // does not stop the read.
    EXPECT_EQ(readConfig(R"({"lowBound":4294967295,"count":3.0})").lowBound(), maximum);
}

TEST(RandomNumberConfigTest, WritesTheIdInUpperCase) {
    const RandomNumberConfig config({.id = "3f2504e0-4f89-41d3-9a0c-0305e82c3301"});
    EXPECT_EQ(config.id(), fixedID);
    EXPECT_TRUE(JsonEncoder{}.encode(config).starts_with(
        R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301",)"));
}

TEST(RandomNumberConfigTest, AWrongValueFailsTheWholeRead) {
    struct Case {
        const char *json;
        DecodingError::Kind kind;
    };
    // The kind tells two failures apart: TypeMismatch for the wrong sort of JSON value,
    // DataCorrupted for the right sort with content that does not fit. The values -1 and
    // 4294967296 lie one step outside the range 0 to 4294967295.
    const Case cases[] = {
        {R"({"count":-1})", DecodingError::Kind::DataCorrupted},
        {R"({"lowBound":4294967296})", DecodingError::Kind::DataCorrupted},
        {R"({"highBound":1.5})", DecodingError::Kind::DataCorrupted},
        {R"({"highBound":-0.5})", DecodingError::Kind::DataCorrupted},
        {R"({"count":"1"})", DecodingError::Kind::TypeMismatch},
        {R"({"allowRepeat":1})", DecodingError::Kind::TypeMismatch},
        {R"({"id":"not-a-uuid"})", DecodingError::Kind::DataCorrupted},
        {R"({"id":"3F2504E0_4F89_41D3_9A0C_0305E82C3301"})", DecodingError::Kind::DataCorrupted},
        {R"({"id":42})", DecodingError::Kind::TypeMismatch},
        {R"([1,100])", DecodingError::Kind::TypeMismatch},
    };
    for (const Case &testCase : cases) {
        try {
            readConfig(testCase.json);
            // Reached only when the read returned without throwing. An exception of an unrelated
            // type is not caught below and fails the test by itself.
            ADD_FAILURE() << testCase.json << " should not read";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), testCase.kind) << testCase.json << ": " << error.what();
        }
    }
}

TEST(RandomNumberConfigTest, ValidityRules) {
    struct Case {
        std::uint32_t low;
        std::uint32_t high;
        std::uint32_t count;
        bool allowRepeat;
        bool valid;
    };
    // Without repeats the range must hold at least as many numbers as are asked for: 0 to 98 holds
    // 99, so a count of 100 is refused, while 0 to 99 holds exactly 100. With repeats a single
    // number is enough, but the order of the bounds and the limits on the count still apply.
    const Case cases[] = {
        {5, 5, 2, false, false}, // one number cannot give two different ones
        {5, 5, 2, true, true},
        {1, 100, 100, false, true},
        {1, 100, 101, false, false}, // above the count limit
        {1, 100, 101, true, false},
        {1, 100, 0, true, false},
        {10, 9, 1, true, false}, // bounds the wrong way round
        {10, 9, 1, false, false},
        {0, maximum, 100, false, true}, // the full 32-bit range
        {0, maximum, 1, false, true},
        {maximum, maximum, 1, false, true},
        {maximum, maximum, 2, false, false},
        {maximum - 1, maximum, 2, false, true},
        {0, 0, 1, false, true},
        {0, 98, 100, false, false},
        {0, 99, 100, false, true},
    };
    for (const Case &c : cases) {
        const RandomNumberConfig config({.lowBound = c.low,
                                         .highBound = c.high,
                                         .count = c.count,
                                         .allowRepeat = c.allowRepeat});
        EXPECT_EQ(config.isValid(), c.valid) << config.description();
    }
}

TEST(RandomNumberConfigTest, RangeSizeIsCountedIn64Bits) {
    struct Case {
        std::uint32_t low;
        std::uint32_t high;
        std::uint64_t size;
    };
    // The size is high - low + 1, or 0 when the bounds are reversed. For the full range that is
    // 4294967295 - 0 + 1 = 4294967296, which would wrap to 0 in 32-bit arithmetic.
    const Case cases[] = {
        {0, maximum, 4294967296ull}, // one more than 32 bits hold
        {1, maximum, 4294967295ull},
        {0, maximum - 1, 4294967295ull},
        {maximum, maximum, 1},
        {0, 0, 1},
        {1, 100, 100},
        {10, 9, 0},
        {maximum, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RandomNumberConfig({.lowBound = c.low, .highBound = c.high}).rangeSize(), c.size)
            << c.low << "..." << c.high;
    }
}

TEST(RandomNumberConfigTest, EqualityLeavesTheIdOut) {
    RandomNumberConfig a({.id = fixedID, .lowBound = 3, .highBound = 9, .count = 2});
    RandomNumberConfig b({.lowBound = 3, .highBound = 9, .count = 2});
    EXPECT_EQ(a, b);
    b.setAllowRepeat(false);
    EXPECT_NE(a, b);
    // Put back first, so that the count is the one difference left for the next comparison.
    b.setAllowRepeat(true);
    b.setCount(3);
    EXPECT_NE(a, b);
}

TEST(RandomNumberConfigTest, DescriptionNamesEveryField) {
    const RandomNumberConfig config({.id = fixedID, .lowBound = 0, .highBound = maximum});
    EXPECT_EQ(config.description(),
              "RandomNumberConfig(id: 3F2504E0-4F89-41D3-9A0C-0305E82C3301, lowBound: 0, "
              "highBound: 4294967295, count: 1, allowRepeat: true)");
}
