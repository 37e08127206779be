/*
 * Exercises LexoDecimal, a fixed-point number kept as digits in base 10 or 36 with a colon between
 * the integer and fraction parts. Tests parse their operands through the `decimal` helper, run one
 * operation and compare the resulting text, so every digit and trailing zero counts. Expected
 * failures go through `lexoRankErrorKind`, which turns a thrown error into its kind and gives
 * nothing when the call succeeds. The base scale is the number of integer digits, 6 to 10, and the
 * scale is the number of all digits; operands must agree on the base scale and the number system
 * before they can be combined.
 */
#include "LexoRankErrorKind.h"
#include "ZerezozuCore/LexoDecimal.h"
#include "ZerezozuCore/LexoRankError.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

using namespace ZerezozuCore;
using Kind = LexoRankError::Kind;

namespace {

using enum LexoNumberSystemType;

// Goes through the parsing constructor, so a malformed text throws from here.
LexoDecimal decimal(const std::string &text, LexoNumberSystemType type = base36) {
    return LexoDecimal(text, type);
}

// One row serves both outcomes. `error` is compared only when `string` is nullptr, and successful
// rows leave it at its default.
struct DecimalParseCase {
    const char *text;
    LexoNumberSystemType type;
    const char *string; // nullptr: the parse fails with `error`
    int baseScale;
    int scale;
    Kind error;
};

TEST(LexoDecimalTest, ParsesTextsAndRejectsMalformedOnes) {
    // The scale counts digits on both sides of the colon, so "hzzzzz:i" has base scale 6 and scale
    // 7. A missing colon is added on output. A second colon is reported as a bad base scale, even
    // when the integer part has a valid length.
    const DecimalParseCase cases[] = {
        {"hzzzzz:", base36, "hzzzzz:", 6, 6, {}},
        {"hzzzzz", base36, "hzzzzz:", 6, 6, {}},
        {"hzzzzz:i", base36, "hzzzzz:i", 6, 7, {}},
        {"hzzzzz:i00", base36, "hzzzzz:i00", 6, 9, {}},
        {"0123456789", base10, "0123456789:", 10, 10, {}},
        {"0000000:5", base10, "0000000:5", 7, 8, {}},
        {"abcdefghij:klm", base36, "abcdefghij:klm", 10, 13, {}},
        {"", base36, nullptr, 0, 0, Kind::baseScaleOutOfRange},
        {":", base36, nullptr, 0, 0, Kind::baseScaleOutOfRange},
        {"hzzzz", base36, nullptr, 0, 0, Kind::baseScaleOutOfRange},
        {"hzzzz:zz", base36, nullptr, 0, 0, Kind::baseScaleOutOfRange},
        {"01234567890", base10, nullptr, 0, 0, Kind::baseScaleOutOfRange},
        {"hzzzzz:i:", base36, nullptr, 0, 0, Kind::baseScaleOutOfRange},
        {"hzzzzz::", base36, nullptr, 0, 0, Kind::baseScaleOutOfRange},
        // The base scale is checked before the digits.
        {"HZZZZ", base36, nullptr, 0, 0, Kind::baseScaleOutOfRange},
        {"HZZZZZ:", base36, nullptr, 0, 0, Kind::invalidNumberSystemChar},
        {"hzzzzz:I", base36, nullptr, 0, 0, Kind::invalidNumberSystemChar},
        {"hzzzzz:", base10, nullptr, 0, 0, Kind::invalidNumberSystemChar},
        {"12345-:", base10, nullptr, 0, 0, Kind::invalidNumberSystemChar},
        {"123456| ", base10, nullptr, 0, 0, Kind::invalidNumberSystemChar},
    };
    for (const DecimalParseCase &testCase : cases) {
        SCOPED_TRACE(testCase.text);
        if (testCase.string == nullptr) {
            EXPECT_EQ(lexoRankErrorKind([&] { decimal(testCase.text, testCase.type); }),
                      testCase.error);
            continue;
        }
        const LexoDecimal parsed = decimal(testCase.text, testCase.type);
        EXPECT_EQ(parsed.string(), testCase.string);
        EXPECT_EQ(parsed.description(), testCase.string);
        EXPECT_EQ(parsed.baseScale(), testCase.baseScale);
        EXPECT_EQ(parsed.scale(), testCase.scale);
        EXPECT_EQ(parsed.numberSystemType(), testCase.type);
        // Taking out the one character at index `baseScale` removes the colon, which leaves the
        // bare digits that `characters()` should hold: "hzzzzz:i" becomes "hzzzzzi".
        std::string digits = testCase.string;
        digits.erase(static_cast<std::size_t>(testCase.baseScale), 1);
        EXPECT_EQ(std::string(parsed.characters().begin(), parsed.characters().end()), digits);
    }
}

struct BadCharacterCase {
    const char *text;
    LexoNumberSystemType type;
    char32_t character;
    const char *description;
};

TEST(LexoDecimalTest, NamesTheFirstCharacterThatIsNoDigit) {
    // Each text has an integer part of valid length, since otherwise the base scale error would
    // come first. An invalid byte is read as the replacement character U+FFFD; its literal is
    // split so that the zeros are not taken as part of the hex escape.
    const BadCharacterCase cases[] = {
        {"hzzZzZ:", base36, U'Z', "Char 'Z' is outside of scope of Base36 number system."},
        {"123a5b:", base10, U'a', "Char 'a' is outside of scope of Base10 number system."},
        {"123456:7x", base10, U'x', "Char 'x' is outside of scope of Base10 number system."},
        // Counted and reported as whole characters, not as bytes.
        {"hzzzzé:", base36, U'é', "Char 'é' is outside of scope of Base36 number system."},
        {"😀😀😀😀😀😀", base36, U'😀', "Char '😀' is outside of scope of Base36 number system."},
        {"\xff"
         "00000",
         base36, U'\uFFFD', "Char '\uFFFD' is outside of scope of Base36 number system."},
    };
    for (const BadCharacterCase &testCase : cases) {
        SCOPED_TRACE(testCase.text);
        try {
            decimal(testCase.text, testCase.type);
            ADD_FAILURE() << "parsed a text with a character that is no digit";
        } catch (const LexoRankError &error) {
            EXPECT_EQ(error.kind(), Kind::invalidNumberSystemChar);
            EXPECT_EQ(error.character(), testCase.character);
            EXPECT_EQ(error.description(), testCase.description);
        }
    }
    // Five two-byte characters are five characters: too few integer digits.
    EXPECT_EQ(lexoRankErrorKind([] { decimal("ééééé"); }), Kind::baseScaleOutOfRange);
}

TEST(LexoDecimalTest, TrailingZeroFractionDigitsChangeNeitherOrderNorEquality) {
    const LexoDecimal plain = decimal("hzzzzz:");
    const LexoDecimal zeros = decimal("hzzzzz:000");
    EXPECT_EQ(zeros.string(), "hzzzzz:000"); // parsed text keeps its form
    EXPECT_TRUE(plain == zeros);
    EXPECT_FALSE(plain != zeros);
    EXPECT_FALSE(plain < zeros);
    EXPECT_FALSE(zeros < plain);
    EXPECT_FALSE(plain > zeros);

    // Zeros can be ignored only at the end: here they hold the place of the 1, which makes this
    // value larger.
    const LexoDecimal larger = decimal("hzzzzz:001");
    EXPECT_TRUE(plain < larger);
    EXPECT_TRUE(larger > zeros);
    EXPECT_TRUE(larger != plain);
}

struct OrderCase {
    const char *lhs;
    const char *rhs;
    int order; // -1: lhs < rhs, 0: equal, 1: lhs > rhs
};

TEST(LexoDecimalTest, ComparesNumerically) {
    // A longer text is not a larger number: "i00000:" beats "hzzzzz:zz" on its first digit. In the
    // fraction the position matters, so "i" directly after the colon outweighs "0i".
    const OrderCase cases[] = {
        {"000000:", "000001:", -1},   {"000009:", "00000a:", -1},   {"hzzzzz:z", "i00000:", -1},
        {"i00000:", "hzzzzz:zz", 1},  {"hzzzzz:i", "hzzzzz:0i", 1}, {"zzzzzz:", "zzzzzz:", 0},
        {"a00000:1", "a00000:10", 0},
    };
    for (const OrderCase &testCase : cases) {
        SCOPED_TRACE(std::string(testCase.lhs) + " vs " + testCase.rhs);
        const LexoDecimal lhs = decimal(testCase.lhs);
        const LexoDecimal rhs = decimal(testCase.rhs);
        EXPECT_EQ(lhs < rhs, testCase.order < 0);
        EXPECT_EQ(lhs > rhs, testCase.order > 0);
        EXPECT_EQ(lhs == rhs, testCase.order == 0);
        EXPECT_EQ(lhs != rhs, testCase.order != 0);
    }
}

// The operation returns nothing, because the test cares only about whether it throws and with what
// kind.
struct MismatchCase {
    const char *name;
    std::function<void(const LexoDecimal &, const LexoDecimal &)> operation;
};

TEST(LexoDecimalTest, TwoOperandOperationsNeedTheSameBaseScaleAndSystem) {
    const MismatchCase operations[] = {
        {"<", [](const LexoDecimal &a, const LexoDecimal &b) { (void)(a < b); }},
        {">", [](const LexoDecimal &a, const LexoDecimal &b) { (void)(a > b); }},
        {"==", [](const LexoDecimal &a, const LexoDecimal &b) { (void)(a == b); }},
        {"!=", [](const LexoDecimal &a, const LexoDecimal &b) { (void)(a != b); }},
        {"between", [](const LexoDecimal &a, const LexoDecimal &b) { a.between(b); }},
        {"adding", [](const LexoDecimal &a, const LexoDecimal &b) { a.adding(b); }},
        {"subtracting", [](const LexoDecimal &a, const LexoDecimal &b) { a.subtracting(b); }},
        {"aligned", [](const LexoDecimal &a, const LexoDecimal &b) { a.aligned(b, false); }},
    };
    // Four operands cover both base scales in both systems, so a mismatch can be produced in one
    // property or in both.
    const LexoDecimal scale6Base36 = decimal("100000:");
    const LexoDecimal scale7Base36 = decimal("1000000:");
    const LexoDecimal scale6Base10 = decimal("100000:", base10);
    const LexoDecimal scale7Base10 = decimal("1000000:", base10);
    for (const MismatchCase &testCase : operations) {
        SCOPED_TRACE(testCase.name);
        // Gives the kind of the thrown error, or nullopt when the operation runs through.
        const auto failure = [&](const LexoDecimal &a, const LexoDecimal &b) {
            return lexoRankErrorKind([&] { testCase.operation(a, b); });
        };
        EXPECT_EQ(failure(scale6Base36, scale7Base36), Kind::baseScaleMismatch);
        EXPECT_EQ(failure(scale6Base36, scale6Base10), Kind::numberSystemMismatch);
        // Both differ: the base scale is reported.
        EXPECT_EQ(failure(scale6Base36, scale7Base10), Kind::baseScaleMismatch);
        EXPECT_EQ(failure(scale7Base10, scale6Base36), Kind::baseScaleMismatch);
        // Proves that the operations accept matching operands, so the failures above come from the
        // mismatch alone.
        EXPECT_EQ(failure(scale6Base36, scale6Base36), std::nullopt);
    }
}

// `other` is text because its meaning depends on the operation: a decimal in the row's system for
// between, an ordinary base 10 number for a step.
struct WorkedCase {
    const char *operation;
    const char *operand;
    const char *other; // the second operand of between, or the step
    LexoNumberSystemType type;
    const char *result; // nullptr: fails with bucketOverflow
};

TEST(LexoDecimalTest, GivesTheWorkedValues) {
    // Between adds half the distance, rounded down, to the lower operand. From "hzzzzz:9" to
    // "i00000:" there are 27 units of the last digit; half is 13, and 9 + 13 = 22 is "m". With
    // less than two units between them a digit "i" is appended, so two equal operands give a value
    // above both. A step drops the fraction first: "hzzzzz:zz" plus 8 is "i00007:".
    const WorkedCase cases[] = {
        {"between", "000000:", "zzzzzz:", base36, "hzzzzz:"},
        {"between", "000000:", "999999:", base10, "499999:"},
        {"between", "hzzzzz:", "i00000:", base36, "hzzzzz:i"},
        {"between", "hzzzzz:", "hzzzzz:1", base36, "hzzzzz:0i"},
        {"between", "hzzzzz:9", "i00000:", base36, "hzzzzz:m"},
        {"between", "hzzzzz:", "hzzzzz:", base36, "hzzzzz:i"},
        {"next", "hzzzzz:", "8", base36, "i00007:"},
        {"next", "hzzzzz:zz", "8", base36, "i00007:"},
        {"prev", "hzzzzz:", "8", base36, "hzzzzr:"},
        {"next", "zzzzzs:", "8", base36, nullptr},
        {"prev", "000007:", "8", base36, nullptr},
    };
    for (const WorkedCase &testCase : cases) {
        SCOPED_TRACE(std::string(testCase.operation) + " " + testCase.operand + " " +
                     testCase.other);
        const LexoDecimal operand = decimal(testCase.operand, testCase.type);
        // Both operands are parsed before an operation is picked by name; a name other than
        // "between" and "next" runs as prev.
        const auto run = [&] {
            const std::string operation = testCase.operation;
            if (operation == "between") {
                return operand.between(decimal(testCase.other, testCase.type));
            }
            const std::uint64_t step = std::stoull(testCase.other);
            return operation == "next" ? operand.next(step) : operand.prev(step);
        };
        // Steps past either end report bucketOverflow: "s" is 28, and 28 + 8 = 36 no longer fits
        // in the last digit when all digits above it are "z".
        if (testCase.result == nullptr) {
            EXPECT_EQ(lexoRankErrorKind([&] { run(); }), Kind::bucketOverflow);
        } else {
            EXPECT_EQ(run().string(), testCase.result);
        }
    }
}

TEST(LexoDecimalTest, BetweenTakesItsOperandsInEitherOrder) {
    // The pairs cover a wide gap, a gap inside the fraction and a gap of a single unit, where a
    // digit has to be added.
    const char *pairs[][2] = {
        {"000000:", "zzzzzz:"}, {"hzzzzz:9", "i00000:"}, {"hzzzzz:", "hzzzzz:1"}};
    for (const auto &pair : pairs) {
        SCOPED_TRACE(pair[0]);
        const LexoDecimal lower = decimal(pair[0]);
        const LexoDecimal upper = decimal(pair[1]);
        EXPECT_EQ(upper.between(lower).string(), lower.between(upper).string());
    }
}

TEST(LexoDecimalTest, RepeatedBetweenTowardsANeighbourHalvesWithoutBound) {
    // Replacing the upper bound by the middle moves towards the lower one, and the other way
    // round. Both directions are run because rounding down treats the two bounds differently.
    for (const bool towardsLower : {true, false}) {
        SCOPED_TRACE(towardsLower ? "towards the lower" : "towards the upper");
        LexoDecimal lower = decimal("000000:");
        LexoDecimal upper = decimal("zzzzzz:");
        // The first 31 or so halvings use up the distance across the six integer digits, so the
        // digits are added in the rounds after that.
        int lengthenings = 0;
        for (int round = 0; round < 300; ++round) {
            const LexoDecimal middle = lower.between(upper);
            ASSERT_TRUE(lower < middle) << middle.string();
            ASSERT_TRUE(middle < upper) << middle.string();
            // Taken before a bound is replaced, so it describes the operands this middle was
            // computed from.
            const int longest = std::max(lower.scale(), upper.scale());
            // Halving keeps the length; only a distance of one unit adds a digit, and one.
            ASSERT_GE(middle.scale(), longest);
            ASSERT_LE(middle.scale(), longest + 1);
            if (middle.scale() > longest) {
                ++lengthenings;
                // Sorting puts the smaller value first, without which the subtraction could fall
                // below zero. "i" is 18, half of 36, so appending it to the lower value lands
                // halfway across a gap of one unit.
                const auto [alignedLower, alignedUpper] = lower.aligned(upper, true);
                EXPECT_EQ(alignedUpper.subtracting(alignedLower).halved(), std::nullopt);
                EXPECT_EQ(middle.string(), alignedLower.string() + "i");
            }
            (towardsLower ? upper : lower) = middle;
        }
        // Each digit of base 36 takes about five halvings, so 300 rounds add some 50 digits.
        EXPECT_GT(lengthenings, 40);
        // Both bounds start with 6 digits, and each lengthening makes the longer of them exactly
        // one digit longer.
        EXPECT_EQ(std::max(lower.scale(), upper.scale()), 6 + lengthenings);
    }
}

TEST(LexoDecimalTest, AddsWithCarryAndFailsBeyondTheIntegerPart) {
    // The carry runs from the fraction into the integer part: z + 1 is 10, which turns "zz" into
    // "100". The fraction keeps its digit even though it is now zero.
    EXPECT_EQ(decimal("0000zz:z").adding(decimal("000000:1")).string(), "000100:0");
    // Operands with fractions of different length are accepted, and the result has the longer one.
    EXPECT_EQ(decimal("000001:").adding(decimal("00000z:zz")).string(), "000010:zz");
    EXPECT_EQ(decimal("099999:", base10).adding(decimal("000001:", base10)).string(), "100000:");
    // A full integer part alone is no overflow, since the sum "zzzzzz:1" still fits. In the next
    // check the same step carries out of the top digit.
    EXPECT_EQ(lexoRankErrorKind([] { decimal("zzzzzz:").adding(decimal("000000:1")); }),
              std::nullopt);
    EXPECT_EQ(lexoRankErrorKind([] { decimal("zzzzzz:z").adding(decimal("000000:1")); }),
              Kind::decimalOverflow);
    EXPECT_EQ(lexoRankErrorKind([] { decimal("zzzzzz:").adding(decimal("000001:")); }),
              Kind::decimalOverflow);
}

TEST(LexoDecimalTest, SubtractsWithBorrowAndFailsBelowZero) {
    // Borrowing runs through the zeros: taking one fraction unit from "000100:" leaves "0000zz:z".
    EXPECT_EQ(decimal("000100:").subtracting(decimal("000000:1")).string(), "0000zz:z");
    EXPECT_EQ(decimal("100000:", base10).subtracting(decimal("000001:5", base10)).string(),
              "099998:5");
    // Zero is a valid result; only a difference below it fails, because there is no negative form.
    EXPECT_EQ(decimal("abc000:").subtracting(decimal("abc000:")).string(), "000000:");
    EXPECT_EQ(lexoRankErrorKind([] { decimal("000000:").subtracting(decimal("000000:1")); }),
              Kind::decimalOverflow);
    EXPECT_EQ(lexoRankErrorKind([] { decimal("000001:").subtracting(decimal("000002:")); }),
              Kind::decimalOverflow);
}

TEST(LexoDecimalTest, HalvesTruncatingAtTheLastDigit) {
    // Works in units of the last digit. "000001:" is one unit and half of it would be zero, so
    // there is no result, but "000001:0" is 36 units and gives 18, which is "i". Callers therefore
    // have to check for a missing value before using it.
    EXPECT_EQ(decimal("zzzzzz:").halved()->string(), "hzzzzz:");
    EXPECT_EQ(decimal("000001:").halved(), std::nullopt);
    EXPECT_EQ(decimal("000001:0").halved()->string(), "000000:i");
    EXPECT_EQ(decimal("000003:", base10).halved()->string(), "000001:");
    EXPECT_EQ(decimal("000000:").halved(), std::nullopt);
    EXPECT_EQ(decimal("000000:1").halved(), std::nullopt);
    EXPECT_EQ(decimal("000000:2").halved()->string(), "000000:1");
}

TEST(LexoDecimalTest, AdjustsTheScaleButKeepsTheIntegerDigits) {
    // The argument is a change in digits, not a target. Adding 2 pads with zeros, and -3 then cuts
    // "ab00" down to "a". Asking for 5 fewer with one fraction digit left stops at the colon.
    LexoDecimal value = decimal("hzzzzz:ab");
    value.adjustScale(2);
    EXPECT_EQ(value.string(), "hzzzzz:ab00");
    EXPECT_EQ(value.scale(), 10);
    value.adjustScale(-3);
    EXPECT_EQ(value.string(), "hzzzzz:a");
    value.adjustScale(-5);
    EXPECT_EQ(value.string(), "hzzzzz:");
    EXPECT_EQ(value.scale(), 6);
    value.adjustScale(0);
    EXPECT_EQ(value.string(), "hzzzzz:");
    // Adding the smallest int to a smaller-than-needed limit must not wrap around; the value stays
    // at its integer digits.
    value.adjustScale(std::numeric_limits<int>::min());
    EXPECT_EQ(value.string(), "hzzzzz:");
}

TEST(LexoDecimalTest, AlignsToTheSameLengthAndSortsOnRequest) {
    const LexoDecimal larger = decimal("i00000:");
    const LexoDecimal smaller = decimal("hzzzzz:zz");
    // Without sorting, the results keep the order of the operands, receiver first, and only the
    // shorter text is padded with zeros.
    const auto [first, second] = larger.aligned(smaller, false);
    EXPECT_EQ(first.string(), "i00000:00");
    EXPECT_EQ(second.string(), "hzzzzz:zz");
    // The same pair now comes back with the smaller value first, although the receiver is the
    // larger one.
    const auto [low, high] = larger.aligned(smaller, true);
    EXPECT_EQ(low.string(), "hzzzzz:zz");
    EXPECT_EQ(high.string(), "i00000:00");
}

// As in the parse cases, `error` counts only when `string` is nullptr.
struct IntegerCase {
    std::uint64_t integer;
    LexoNumberSystemType type;
    int baseScale;
    const char *string; // nullptr: fails with `error`
    Kind error;
};

TEST(LexoDecimalTest, MakesIntegerDecimalsThatFit) {
    // Six digits of base 36 hold values up to 36^6 - 1 = 2176782335, so the next integer fails.
    // The same edge is tested for ten decimal digits. Base scales outside 6 to 10 are refused even
    // when the integer itself is small, and a negative one is no exception.
    const IntegerCase cases[] = {
        {8, base36, 6, "000008:", {}},
        {0, base36, 6, "000000:", {}},
        {2176782335, base36, 6, "zzzzzz:", {}},
        {2176782336, base36, 6, nullptr, Kind::decimalOverflow},
        {8, base10, 10, "0000000008:", {}},
        {9999999999, base10, 10, "9999999999:", {}},
        {10000000000, base10, 10, nullptr, Kind::decimalOverflow},
        {std::numeric_limits<std::uint64_t>::max(), base36, 10, nullptr, Kind::decimalOverflow},
        {8, base36, 5, nullptr, Kind::baseScaleOutOfRange},
        {8, base36, 11, nullptr, Kind::baseScaleOutOfRange},
        {8, base36, -1, nullptr, Kind::baseScaleOutOfRange},
    };
    for (const IntegerCase &testCase : cases) {
        SCOPED_TRACE(std::to_string(testCase.integer) + " scale " +
                     std::to_string(testCase.baseScale));
        const auto make = [&] {
            return LexoDecimal::fromInteger(testCase.integer, testCase.type, testCase.baseScale);
        };
        if (testCase.string == nullptr) {
            EXPECT_EQ(lexoRankErrorKind([&] { make(); }), testCase.error);
            continue;
        }
        const LexoDecimal made = make();
        EXPECT_EQ(made.string(), testCase.string);
        EXPECT_EQ(made.baseScale(), testCase.baseScale);
        EXPECT_EQ(made.numberSystemType(), testCase.type);
    }
}

TEST(LexoDecimalTest, StepsFromTheIntegerPart) {
    // A step of zero still drops the fraction, so the result can differ from the value it started
    // from.
    EXPECT_EQ(decimal("hzzzzz:zz").next(0).string(), "hzzzzz:");
    EXPECT_EQ(decimal("hzzzzz:zz").prev(0).string(), "hzzzzz:");
    EXPECT_EQ(decimal("hzzzzz:zz").prev(8).string(), "hzzzzr:");
    // The exact ends are still reachable: 8 - 8 gives zero here, and "r" plus 8 is 27 + 8 = 35, or
    // "z", in the next check.
    EXPECT_EQ(decimal("000008:5").prev(8).string(), "000000:");
    EXPECT_EQ(decimal("zzzzzr:9").next(8).string(), "zzzzzz:");
    EXPECT_EQ(decimal("0000000:", base10).next(1234567).string(), "1234567:");
    // The step is larger than a 32-bit integer can hold, so it has to stay 64 bits wide all the
    // way.
    EXPECT_EQ(decimal("5555555555:55", base10).prev(5555555555).string(), "0000000000:");
}

TEST(LexoDecimalTest, StepsBeyondTheBaseScaleOverflowTheBucket) {
    // The value is just below 8, but without its fraction it is 7, so a step back of 8 goes below
    // zero.
    EXPECT_EQ(lexoRankErrorKind([] { decimal("000007:z").prev(8); }), Kind::bucketOverflow);
    EXPECT_EQ(lexoRankErrorKind([] { decimal("zzzzzs:").next(8); }), Kind::bucketOverflow);
    // A step with more digits than the base scale never fits.
    EXPECT_EQ(lexoRankErrorKind([] { decimal("000000:").next(2176782336); }), Kind::bucketOverflow);
    // The largest 64-bit value needs 13 digits in base 36. A step reports it as bucketOverflow,
    // whereas `fromInteger` reports decimalOverflow for an integer that is too large.
    EXPECT_EQ(lexoRankErrorKind(
                  [] { decimal("zzzzzz:").prev(std::numeric_limits<std::uint64_t>::max()); }),
              Kind::bucketOverflow);
}

TEST(LexoDecimalTest, ComputedValuesRebuildTheirText) {
    // The operands are parsed without a colon, yet the text rebuilt for the sum carries one, in
    // the same form as parsed values.
    const LexoDecimal sum = decimal("hzzzzz").adding(decimal("000001"));
    EXPECT_EQ(sum.string(), "i00000:");
    EXPECT_EQ(sum.baseScale(), 6);
    EXPECT_EQ(sum.scale(), 6);
}

} // namespace
