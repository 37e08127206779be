/*
 * Pins down how the base 10 and base 36 digit systems turn characters into digit values, digit
 * values into characters and 64-bit integers into texts. The table-driven tests store a system
 * type and resolve it through shared(), which a separate test ties to the instance() objects.
 * Refused input has to surface as a LexoRankError that carries the details of the refusal, not
 * just as some exception.
 */
#include "ZerezozuCore/LexoNumberSystem.h"
#include "ZerezozuCore/LexoRankError.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

using namespace ZerezozuCore;

namespace {

TEST(LexoNumberSystemTest, Base10HasItsFixedFields) {
    const LexoNumberSystem &system = LexoBase10NumberSystem::instance();
    EXPECT_EQ(system.min(), '0');
    // The middle character is the digit for half the base: 10 / 2 = 5 here, and 36 / 2 = 18,
    // written 'i', in base 36.
    EXPECT_EQ(system.mid(), '5');
    EXPECT_EQ(system.max(), '9');
    EXPECT_EQ(system.name(), "Base10");
    EXPECT_EQ(system.base(), 10);
    EXPECT_EQ(system.radixPointChar(), ':');
    // The order counts as well as the set: a digit's position in this string is its value.
    EXPECT_EQ(std::string(system.characters().begin(), system.characters().end()), "0123456789");
}

TEST(LexoNumberSystemTest, Base36HasItsFixedFields) {
    const LexoNumberSystem &system = LexoBase36NumberSystem::instance();
    EXPECT_EQ(system.min(), '0');
    EXPECT_EQ(system.mid(), 'i');
    EXPECT_EQ(system.max(), 'z');
    EXPECT_EQ(system.name(), "Base36");
    EXPECT_EQ(system.base(), 36);
    EXPECT_EQ(system.radixPointChar(), ':');
    EXPECT_EQ(std::string(system.characters().begin(), system.characters().end()),
              "0123456789abcdefghijklmnopqrstuvwxyz");
}

TEST(LexoNumberSystemTest, SharedGivesTheOneInstanceOfEachType) {
    // Addresses are compared, so an equal copy would not pass; both routes have to lead to the
    // same object.
    EXPECT_EQ(&LexoNumberSystem::shared(LexoNumberSystemType::base10),
              &LexoBase10NumberSystem::instance());
    EXPECT_EQ(&LexoNumberSystem::shared(LexoNumberSystemType::base36),
              &LexoBase36NumberSystem::instance());
}

struct DigitValueCase {
    LexoNumberSystemType type;
    char32_t character;
    std::optional<std::uint8_t> value; // nothing: not a digit of the system
};

TEST(LexoNumberSystemTest, ReadsDigitValuesAndRejectsOtherCharacters) {
    // Several rejected characters sit right at the edge of an accepted range: '/' comes just
    // before '0', ':' just after '9' and '{' just after 'z'. As ':' is also the radix point, it
    // must not pass for a digit. Capitals are refused, not folded to lower case.
    const DigitValueCase cases[] = {
        {LexoNumberSystemType::base10, U'0', 0},
        {LexoNumberSystemType::base10, U'9', 9},
        {LexoNumberSystemType::base10, U'a', std::nullopt},
        {LexoNumberSystemType::base10, U':', std::nullopt},
        {LexoNumberSystemType::base36, U'0', 0},
        {LexoNumberSystemType::base36, U'9', 9},
        {LexoNumberSystemType::base36, U'a', 10},
        {LexoNumberSystemType::base36, U'i', 18},
        {LexoNumberSystemType::base36, U'z', 35},
        {LexoNumberSystemType::base36, U'A', std::nullopt},
        {LexoNumberSystemType::base36, U'Z', std::nullopt},
        {LexoNumberSystemType::base36, U'{', std::nullopt},
        {LexoNumberSystemType::base36, U'/', std::nullopt},
        {LexoNumberSystemType::base36, U'é', std::nullopt},
    };
    for (const DigitValueCase &testCase : cases) {
        const LexoNumberSystem &system = LexoNumberSystem::shared(testCase.type);
        // The code point is traced as a number, which stays readable outside ASCII: 'é' shows as
        // 233.
        SCOPED_TRACE(std::string(system.name()) + " " +
                     std::to_string(static_cast<std::uint32_t>(testCase.character)));
        // This asks whether a value is present, not whether it is nonzero, so the row for '0' with
        // value 0 still takes the accepting branch.
        if (testCase.value) {
            EXPECT_EQ(system.digitValue(testCase.character), *testCase.value);
            continue;
        }
        try {
            system.digitValue(testCase.character);
            ADD_FAILURE() << "accepted a character that is no digit";
        } catch (const LexoRankError &error) {
            EXPECT_EQ(error.kind(), LexoRankError::Kind::invalidNumberSystemChar);
            EXPECT_EQ(error.character(), testCase.character);
            EXPECT_EQ(error.numberSystemName(), std::string(system.name()));
        }
    }
}

TEST(LexoNumberSystemTest, DigitCharacterRejectsValuesOutsideTheBase) {
    const LexoNumberSystem &system = LexoBase36NumberSystem::instance();
    EXPECT_EQ(system.digitCharacter(0), '0');
    EXPECT_EQ(system.digitCharacter(35), 'z');
    try {
        system.digitCharacter(36);
        ADD_FAILURE() << "accepted a digit outside the base";
    } catch (const LexoRankError &error) {
        EXPECT_EQ(error.kind(), LexoRankError::Kind::invalidNumberSystemDigit);
        EXPECT_EQ(error.description(), "Digit '36' is outside of scope of Base36 number system.");
    }
    EXPECT_EQ(LexoBase10NumberSystem::instance().digitCharacter(9), '9');
    try {
        LexoBase10NumberSystem::instance().digitCharacter(10);
        ADD_FAILURE() << "accepted a digit outside the base";
    } catch (const LexoRankError &error) {
        EXPECT_EQ(error.digit(), 10);
        EXPECT_EQ(error.numberSystemName(), "Base10");
    }
}

struct DigitCharactersCase {
    LexoNumberSystemType type;
    std::uint64_t value;
    const char *digits;
};

TEST(LexoNumberSystemTest, WritesIntegersMostSignificantDigitFirst) {
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    // Zero has to give one digit, not an empty text. 35 and 36 straddle the step to a second
    // digit, since 36 = 1 * 36 + 0 gives "10". 2176782335 is 36^6 - 1, the largest value that fits
    // in six base 36 digits.
    const DigitCharactersCase cases[] = {
        {LexoNumberSystemType::base10, 0, "0"},
        {LexoNumberSystemType::base10, 8, "8"},
        {LexoNumberSystemType::base10, 1234567890, "1234567890"},
        {LexoNumberSystemType::base10, largest, "18446744073709551615"},
        {LexoNumberSystemType::base36, 0, "0"},
        {LexoNumberSystemType::base36, 35, "z"},
        {LexoNumberSystemType::base36, 36, "10"},
        {LexoNumberSystemType::base36, 2176782335, "zzzzzz"},
        {LexoNumberSystemType::base36, largest, "3w5e11264sgsf"},
    };
    for (const DigitCharactersCase &testCase : cases) {
        SCOPED_TRACE(testCase.digits);
        EXPECT_EQ(LexoNumberSystem::shared(testCase.type).digitCharacters(testCase.value),
                  testCase.digits);
    }
}

} // namespace
