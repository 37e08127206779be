/*
 * Fixes the message, payload and exception type of LexoRankError. Errors with a payload are built
 * by the two named factories, the others straight from a Kind, and the tests read them back
 * through the accessors and what(). The message texts are compared in full, so rewording one means
 * changing its row here too.
 */
#include "ZerezozuCore/LexoRankError.h"

#include <cstring>
#include <gtest/gtest.h>

using ZerezozuCore::LexoRankError;
using Kind = LexoRankError::Kind;

namespace {

struct DescriptionCase {
    LexoRankError error;
    const char *description;
};

TEST(LexoRankErrorTest, DescribesEveryKindWithItsFixedText) {
    // Nothing ties this table to the enumeration: a kind added later is checked only once it gets
    // a row of its own.
    const DescriptionCase cases[] = {
        {LexoRankError::invalidNumberSystemDigit(36, "Base36"),
         "Digit '36' is outside of scope of Base36 number system."},
        {LexoRankError::invalidNumberSystemChar(U'H', "Base36"),
         "Char 'H' is outside of scope of Base36 number system."},
        {LexoRankError(Kind::unknownError),
         "This should never happen, if this happened, please debug and file a github issue."},
        {LexoRankError(Kind::decimalOverflow),
         "Resulting decimal is overflowing memory boundaries - this can happen either because "
         "resulting value is negative number, or requires baseScale resize to fit"},
        {LexoRankError(Kind::bucketMissing), "Input string lacks LexoBucket information."},
        {LexoRankError(Kind::bucketOverflow),
         "Impossible to add next value to this LexoBucket. Perform rebalancing using LexoRanks "
         "with a bigger baseScale."},
        {LexoRankError(Kind::bucketMismatch),
         "Impossible to perform operation for given LexoRanks, because they belong to different "
         "LexoBuckets."},
        {LexoRankError(Kind::baseScaleMismatch),
         "Impossible to perform operation for given LexoRanks, because they have different "
         "baseScales."},
        {LexoRankError(Kind::numberSystemMismatch),
         "Impossible to perform operation for given LexoRanks, because they have different "
         "numberSystems."},
        {LexoRankError(Kind::baseScaleOutOfRange), "BaseScale has to be between 6 and 10"},
    };
    for (const DescriptionCase &testCase : cases) {
        SCOPED_TRACE(testCase.description);
        EXPECT_EQ(testCase.error.description(), testCase.description);
        EXPECT_EQ(testCase.error.debugDescription(), testCase.description);
        // what() gives a C string, so the characters have to be compared with STREQ; EXPECT_EQ on
        // two such pointers would compare addresses.
        EXPECT_STREQ(testCase.error.what(), testCase.description);
    }
}

// An accessor for a payload that the kind does not carry has to come back empty. That lets a
// caller tell a missing digit or character from a real one without looking at the kind first.
TEST(LexoRankErrorTest, CarriesThePayloadOfItsKind) {
    const LexoRankError digit = LexoRankError::invalidNumberSystemDigit(10, "Base10");
    EXPECT_EQ(digit.kind(), Kind::invalidNumberSystemDigit);
    EXPECT_EQ(digit.digit(), 10);
    EXPECT_EQ(digit.numberSystemName(), "Base10");
    EXPECT_FALSE(digit.character());

    const LexoRankError character = LexoRankError::invalidNumberSystemChar(U'a', "Base10");
    EXPECT_EQ(character.kind(), Kind::invalidNumberSystemChar);
    EXPECT_EQ(character.character(), U'a');
    EXPECT_EQ(character.numberSystemName(), "Base10");
    EXPECT_FALSE(character.digit());

    const LexoRankError plain(Kind::bucketMissing);
    EXPECT_EQ(plain.kind(), Kind::bucketMissing);
    EXPECT_FALSE(plain.digit());
    EXPECT_FALSE(plain.character());
    EXPECT_FALSE(plain.numberSystemName());
}

TEST(LexoRankErrorTest, WritesACharacterBeyondAsciiAsUtf8) {
    // The two characters take two and four bytes in UTF-8. The expected texts are plain narrow
    // literals, so these comparisons need the compiler to encode such literals as UTF-8 too.
    EXPECT_EQ(LexoRankError::invalidNumberSystemChar(U'é', "Base36").description(),
              "Char 'é' is outside of scope of Base36 number system.");
    EXPECT_EQ(LexoRankError::invalidNumberSystemChar(U'😀', "Base36").description(),
              "Char '😀' is outside of scope of Base36 number system.");
    // A value that is no Unicode scalar cannot be written; it shows as the replacement character.
    EXPECT_EQ(LexoRankError::invalidNumberSystemChar(char32_t{0xD800}, "Base36").description(),
              "Char '\uFFFD' is outside of scope of Base36 number system.");
}

TEST(LexoRankErrorTest, IsCaughtAsAStandardException) {
    try {
        throw LexoRankError(Kind::bucketOverflow);
    } catch (const std::exception &error) {
        // Catching by reference keeps the thrown object whole, so what() still gives its own
        // message. The 28 is the exact length of the expected prefix; change both together.
        EXPECT_EQ(std::strncmp(error.what(), "Impossible to add next value", 28), 0);
    }
}

} // namespace
