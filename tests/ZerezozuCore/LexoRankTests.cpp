/*
 * Checks rank keys of the form bucket, '|', integer digits, ':' and fraction digits, from parsing
 * through stepping and finding midpoints to comparing and inserting. Expected keys are written out
 * as texts, and failures are compared by kind through lexoRankErrorKind, which runs the call
 * inside a lambda so that the exception can be caught. rankBetween is exercised both on texts and
 * on parsed keys, and the two forms have to agree. The last test chains its results, feeding each
 * new key back in as a neighbour.
 */
#include "LexoRankErrorKind.h"
#include "ZerezozuCore/LexoRank.h"
#include "ZerezozuCore/LexoRankError.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

using namespace ZerezozuCore;
using Kind = LexoRankError::Kind;

namespace {

using enum LexoNumberSystemType;

using Text = std::optional<std::string>;

// Parsing errors leave this helper as exceptions, so a call that is expected to fail has to sit
// inside the lambda given to lexoRankErrorKind.
LexoRank rank(const std::string &text) {
    return LexoRank(text, base36);
}

TEST(LexoBucketTest, HasThreeBucketsInACycle) {
    ASSERT_EQ(allLexoBuckets.size(), 3U);
    EXPECT_EQ(allLexoBuckets[0], LexoBucket::bucket0);
    EXPECT_EQ(allLexoBuckets[1], LexoBucket::bucket1);
    EXPECT_EQ(allLexoBuckets[2], LexoBucket::bucket2);

    EXPECT_EQ(nextBucket(LexoBucket::bucket0), LexoBucket::bucket1);
    EXPECT_EQ(nextBucket(LexoBucket::bucket1), LexoBucket::bucket2);
    // The last bucket wraps round to the first, so stepping through buckets has no end and no
    // failure case.
    EXPECT_EQ(nextBucket(LexoBucket::bucket2), LexoBucket::bucket0);

    const char raws[] = {'0', '1', '2'};
    for (std::size_t index = 0; index < allLexoBuckets.size(); ++index) {
        const LexoBucket bucket = allLexoBuckets[index];
        EXPECT_EQ(rawValue(bucket), raws[index]);
        EXPECT_EQ(toString(bucket), std::string(1, raws[index]));
        EXPECT_EQ(description(bucket), std::string(1, raws[index]));
        EXPECT_EQ(lexoBucketFromRawValue(raws[index]), bucket);
    }
    // '/' and '3' are the direct neighbours of the valid range '0' to '2', and '|' is the
    // separator used in key texts.
    for (const char raw : {'3', '/', 'a', '|', '\0'}) {
        EXPECT_EQ(lexoBucketFromRawValue(raw), std::nullopt) << raw;
    }
    const std::unordered_set<LexoBucket> distinct(allLexoBuckets.begin(), allLexoBuckets.end());
    EXPECT_EQ(distinct.size(), 3U);
}

// A row fills in either the outcome or the error. The `{}` in the other field is only a filler
// that the loop does not read, not an expected value.
struct RankParseCase {
    const char *text;
    const char *string; // nullptr: the parse fails with `error`
    LexoBucket bucket;
    Kind error;
};

TEST(LexoRankTest, ParsesKeyTexts) {
    // Empty pieces around '|' are ignored, so a leading, doubled or trailing bar does no harm, but
    // exactly two nonempty pieces must remain: "0|hzzzzz:|i" has three and fails. Only the first
    // character of the bucket piece counts, which makes "12x" bucket 1. A missing ':' is added on
    // output. A second ':' is reported as baseScaleOutOfRange, the same kind as an integer part of
    // five digits.
    const RankParseCase cases[] = {
        {"0|hzzzzz:", "0|hzzzzz:", LexoBucket::bucket0, {}},
        {"0|hzzzzz", "0|hzzzzz:", LexoBucket::bucket0, {}},
        {"1|hzzzzz:i0", "1|hzzzzz:i0", LexoBucket::bucket1, {}},
        {"2|000000:", "2|000000:", LexoBucket::bucket2, {}},
        {"|0|hzzzzz:", "0|hzzzzz:", LexoBucket::bucket0, {}},
        {"0||hzzzzz:", "0|hzzzzz:", LexoBucket::bucket0, {}},
        {"0|hzzzzz:|", "0|hzzzzz:", LexoBucket::bucket0, {}},
        {"12x|hzzzzz:", "1|hzzzzz:", LexoBucket::bucket1, {}},
        {"", nullptr, {}, Kind::bucketMissing},
        {"|", nullptr, {}, Kind::bucketMissing},
        {"0|", nullptr, {}, Kind::bucketMissing},
        {"0hzzzzz:", nullptr, {}, Kind::bucketMissing},
        {"3|hzzzzz:", nullptr, {}, Kind::bucketMissing},
        {"a|hzzzzz:", nullptr, {}, Kind::bucketMissing},
        {"0|hzzzzz:|i", nullptr, {}, Kind::bucketMissing},
        {"0|HZZZZZ:", nullptr, {}, Kind::invalidNumberSystemChar},
        {"0|hzzzz:", nullptr, {}, Kind::baseScaleOutOfRange},
        {"0|hzzzzz:i:", nullptr, {}, Kind::baseScaleOutOfRange},
    };
    for (const RankParseCase &testCase : cases) {
        SCOPED_TRACE(testCase.text);
        if (testCase.string == nullptr) {
            EXPECT_EQ(lexoRankErrorKind([&] { rank(testCase.text); }), testCase.error);
            continue;
        }
        const LexoRank parsed = rank(testCase.text);
        EXPECT_EQ(parsed.string(), testCase.string);
        EXPECT_EQ(parsed.description(), testCase.string);
        EXPECT_EQ(parsed.bucket(), testCase.bucket);
    }
}

TEST(LexoRankTest, ParsesWithTheGivenDigitSystem) {
    // The digit system comes from the argument and not from the text, which would be valid in base
    // 36 as well. The base scale is the number of digits before ':', here ten, the upper limit.
    const LexoRank parsed("0|4999999999:5", base10);
    EXPECT_EQ(parsed.decimal().numberSystemType(), base10);
    EXPECT_EQ(parsed.decimal().baseScale(), 10);
    EXPECT_EQ(lexoRankErrorKind([] { LexoRank("0|hzzzzz:", base10); }),
              Kind::invalidNumberSystemChar);
}

struct FirstCase {
    LexoBucket bucket;
    int baseScale;
    LexoNumberSystemType type;
    const char *string; // nullptr: fails with baseScaleOutOfRange
};

TEST(LexoRankTest, FirstIsTheMiddleOfTheBucket) {
    // The middle is half of the largest integer, rounded down: 999999 / 2 gives 499999, and in
    // base 36 zzzzzz / 2 gives hzzzzz, one below i00000. Scales 5 and 11 lie just outside the
    // allowed 6 to 10.
    const FirstCase cases[] = {
        {LexoBucket::bucket0, 6, base36, "0|hzzzzz:"},
        {LexoBucket::bucket0, 6, base10, "0|499999:"},
        {LexoBucket::bucket2, 10, base36, "2|hzzzzzzzzz:"},
        {LexoBucket::bucket1, 7, base10, "1|4999999:"},
        {LexoBucket::bucket0, 5, base36, nullptr},
        {LexoBucket::bucket0, 11, base36, nullptr},
        {LexoBucket::bucket0, -6, base36, nullptr},
    };
    for (const FirstCase &testCase : cases) {
        SCOPED_TRACE(testCase.baseScale);
        // Wrapping the call delays it, so a failing row throws inside lexoRankErrorKind and not
        // here in the loop.
        const auto make = [&] {
            return LexoRank::first(testCase.bucket, testCase.baseScale, testCase.type);
        };
        if (testCase.string == nullptr) {
            EXPECT_EQ(lexoRankErrorKind([&] { make(); }), Kind::baseScaleOutOfRange);
        } else {
            EXPECT_EQ(make().string(), testCase.string);
        }
    }
}

struct BetweenTextsCase {
    Text lhs;
    Text rhs;
    std::optional<std::string> result; // nothing: fails with `error`
    Kind error;
};

TEST(LexoRankTest, RankBetweenOnTextsGivesTheWorkedValues) {
    // With one neighbour the key moves by 8: hzzzzz + 8 = i00007, and hzzzzz - 8 = hzzzzr. With
    // two it is the midpoint: hzzzzz and i00007 are 8 apart, so 4 is added, giving i00003; hzzzzz
    // and i00000 are 1 apart, so a fraction of 18/36, written 'i', is needed. At the ends, r is 27
    // and 27 + 8 = 35 still fits as z, while s would need 36 and overflows. 000007:z drops its
    // fraction first, and 7 - 8 is negative.
    const BetweenTextsCase cases[] = {
        {std::nullopt, std::nullopt, "0|hzzzzz:", {}},
        {"0|hzzzzz:", std::nullopt, "0|i00007:", {}},
        {std::nullopt, "0|hzzzzz:", "0|hzzzzr:", {}},
        {"0|hzzzzz:", "0|i00007:", "0|i00003:", {}},
        {"0|hzzzzz:", "0|i00000:", "0|hzzzzz:i", {}},
        // Neighbours in the wrong order give the same key.
        {"0|i00007:", "0|hzzzzz:", "0|i00003:", {}},
        {"0|i00000:", "0|hzzzzz:", "0|hzzzzz:i", {}},
        // Equal neighbours give a key just above them.
        {"0|hzzzzz:", "0|hzzzzz:", "0|hzzzzz:i", {}},
        // A text without ":" is read as an integer key.
        {"0|hzzzzz", std::nullopt, "0|i00007:", {}},
        {"1|hzzzzz:", std::nullopt, "1|i00007:", {}},
        {"0|zzzzzr:", std::nullopt, "0|zzzzzz:", {}},
        {std::nullopt, "0|000008:", "0|000000:", {}},
        {"0|zzzzzz:", std::nullopt, std::nullopt, Kind::bucketOverflow},
        {"0|zzzzzs:", std::nullopt, std::nullopt, Kind::bucketOverflow},
        {std::nullopt, "0|000007:z", std::nullopt, Kind::bucketOverflow},
        {std::nullopt, "0|000000:", std::nullopt, Kind::bucketOverflow},
        {"0|hzzzzz:", "1|i00000:", std::nullopt, Kind::bucketMismatch},
        {"0|hzzzzz:", "0|hzzzzzz:", std::nullopt, Kind::baseScaleMismatch},
        // The left text is parsed first, so its failure is the one reported.
        {"3|hzzzzz:", "0|HZZZZZ:", std::nullopt, Kind::bucketMissing},
        {"0|HZZZZZ:", "3|hzzzzz:", std::nullopt, Kind::invalidNumberSystemChar},
        {std::nullopt, "0|hzzzz", std::nullopt, Kind::baseScaleOutOfRange},
    };
    for (const BetweenTextsCase &testCase : cases) {
        SCOPED_TRACE(testCase.lhs.value_or("(none)") + " and " + testCase.rhs.value_or("(none)"));
        if (!testCase.result) {
            EXPECT_EQ(lexoRankErrorKind([&] { LexoRank::rankBetween(testCase.lhs, testCase.rhs); }),
                      testCase.error);
        } else {
            EXPECT_EQ(LexoRank::rankBetween(testCase.lhs, testCase.rhs), *testCase.result);
        }
    }
}

TEST(LexoRankTest, RankBetweenOnKeysFollowsTheSameRules) {
    using Key = std::optional<LexoRank>;
    // The empty neighbour is spelled Key() so that its type picks the overload for parsed keys,
    // not the one for texts.
    EXPECT_EQ(LexoRank::rankBetween(Key(), Key()).string(), "0|hzzzzz:");
    EXPECT_EQ(LexoRank::rankBetween(rank("2|hzzzzz:"), Key()).string(), "2|i00007:");
    EXPECT_EQ(LexoRank::rankBetween(Key(), rank("2|hzzzzz:")).string(), "2|hzzzzr:");
    EXPECT_EQ(LexoRank::rankBetween(rank("1|i00007:"), rank("1|hzzzzz:")).string(), "1|i00003:");
    // Keys of another digit system keep it.
    const LexoRank base10Key("0|499999:", base10);
    // The step is 8 in this digit system too: 499999 + 8 = 500007.
    EXPECT_EQ(LexoRank::rankBetween(base10Key, Key()).string(), "0|500007:");
    EXPECT_EQ(
        lexoRankErrorKind([] { LexoRank::rankBetween(rank("0|hzzzzz:"), rank("1|i00000:")); }),
        Kind::bucketMismatch);
    EXPECT_EQ(lexoRankErrorKind([&] { LexoRank::rankBetween(rank("0|hzzzzz:"), base10Key); }),
              Kind::numberSystemMismatch);
}

TEST(LexoRankTest, NumbersRecordsFromTheFirstKeyWithStepEight) {
    LexoRank current = LexoRank::first(LexoBucket::bucket0, 6, base36);
    std::vector<std::string> keys;
    for (int record = 0; record < 3; ++record) {
        // The first record keeps the middle key itself; only later ones step on. The last digit
        // then goes from 7 to 7 + 8 = 15, written 'f'.
        if (record > 0) {
            current = current.next(8);
        }
        keys.push_back(current.string());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"0|hzzzzz:", "0|i00007:", "0|i0000f:"}));
}

// The order of the operands makes no difference to the midpoint. The last pair differs in bucket,
// base scale and digit system at once, which shows which check comes first.
TEST(LexoRankTest, BetweenNeedsTheSameBucket) {
    EXPECT_EQ(rank("0|hzzzzz:").between(rank("0|i00000:")).string(), "0|hzzzzz:i");
    EXPECT_EQ(rank("2|i00000:").between(rank("2|hzzzzz:")).string(), "2|hzzzzz:i");
    EXPECT_EQ(lexoRankErrorKind([] { rank("0|hzzzzz:").between(rank("1|i00000:")); }),
              Kind::bucketMismatch);
    // The bucket is checked before the decimals.
    EXPECT_EQ(lexoRankErrorKind([] { rank("0|hzzzzz:").between(LexoRank("1|0000000:", base10)); }),
              Kind::bucketMismatch);
}

TEST(LexoRankTest, StepsKeepTheBucketAndOverflowAtItsEnds) {
    // A step drops the fraction before it counts: hzzzzz:zz becomes hzzzzz, and adding 8 gives
    // i00007.
    EXPECT_EQ(rank("1|hzzzzz:zz").next(8).string(), "1|i00007:");
    EXPECT_EQ(rank("2|hzzzzz:zz").prev(8).string(), "2|hzzzzr:");
    // Even a step of 0 drops the fraction, so next(0) can return a key below the one it started
    // from.
    EXPECT_EQ(rank("0|abcdef:g").next(0).string(), "0|abcdef:");
    EXPECT_EQ(lexoRankErrorKind([] { rank("0|zzzzzs:").next(8); }), Kind::bucketOverflow);
    EXPECT_EQ(lexoRankErrorKind([] { rank("0|000007:").prev(8); }), Kind::bucketOverflow);
}

// The bucket plays no part in ordering or equality, so keys from different buckets can be equal.
// Trailing zeros in the fraction do not count either. Keys with different base scales or digit
// systems have no order at all: comparing them throws, so a sort over such a mixture would throw
// too.
TEST(LexoRankTest, ComparesByDecimalsAlone) {
    const LexoRank smallInBucket1 = rank("1|a00000:");
    const LexoRank largeInBucket0 = rank("0|b00000:");
    EXPECT_TRUE(smallInBucket1 < largeInBucket0);
    EXPECT_TRUE(largeInBucket0 > smallInBucket1);
    EXPECT_TRUE(smallInBucket1 != largeInBucket0);
    EXPECT_TRUE(rank("0|a00000:") == rank("1|a00000:"));
    EXPECT_TRUE(rank("0|a00000:") == rank("0|a00000:00"));
    EXPECT_FALSE(rank("0|a00000:") < rank("0|a00000:00"));
    EXPECT_EQ(lexoRankErrorKind([] { (void)(rank("0|a00000:") < rank("0|a000000:")); }),
              Kind::baseScaleMismatch);
    // Both keys have six integer digits, so the digit system is the only thing that differs.
    EXPECT_EQ(lexoRankErrorKind([] { (void)(rank("0|a00000:") == LexoRank("0|100000:", base10)); }),
              Kind::numberSystemMismatch);
}

// The store puts each new record right after the first one, then sorts the keys as plain text:
// every new key must fall between its neighbours, and text order must stay key order.
TEST(LexoRankTest, RepeatedInsertionKeepsTextOrder) {
    std::vector<std::string> keys = {LexoRank::rankBetween(Text(), Text())};
    keys.push_back(LexoRank::rankBetween(Text(keys[0]), Text()));
    // The new key becomes keys[1], so each round works on the gap left by the one before. It
    // starts at 8 and shrinks to 4, 2 and 1, after which the keys need fraction digits.
    for (int insertion = 0; insertion < 200; ++insertion) {
        const std::string key = LexoRank::rankBetween(Text(keys[0]), Text(keys[1]));
        // Text order and decimal order are checked separately because they come from different
        // code. ASSERT ends the test at the first bad key, since later rounds would build on it.
        ASSERT_LT(keys[0], key);
        ASSERT_LT(key, keys[1]);
        ASSERT_TRUE(rank(keys[0]) < rank(key));
        ASSERT_TRUE(rank(key) < rank(keys[1]));
        keys.insert(keys.begin() + 1, key);
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // Sorted and without equal neighbours together mean strictly rising, so no key occurs twice.
    EXPECT_TRUE(std::adjacent_find(keys.begin(), keys.end()) == keys.end());
    // One base 36 digit covers about five halvings, so 200 rounds must add well over 30
    // characters. This proves that the loop really reached long fractions.
    EXPECT_GT(keys[1].size(), std::string("0|hzzzzz:").size() + 30);
}

} // namespace
