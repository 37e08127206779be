/*
 * Builds the errors of rank keys, each with its English sentence made once, at construction, and
 * stored in the object. The public constructor and both factories end in the private constructor,
 * which passes the kind and its payload to describe(), and that calls utf8() when a character must
 * be shown. The text therefore cannot change later, and reading it does no formatting.
 */
#include "ZerezozuCore/LexoRankError.h"

#include "ZerezozuCore/LexoDecimal.h"

#include <utility>

namespace ZerezozuCore {

namespace {

using Kind = LexoRankError::Kind;

// Encodes one code point, with the byte count chosen by its value. U+00E9 falls in the two-byte
// range: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29 give 0xA9.
std::string utf8(char32_t character) {
    std::string text;
    auto scalar = static_cast<std::uint32_t>(character);
    // Has to come before the length branches, which would otherwise write surrogates and values
    // above 0x10FFFF as malformed UTF-8.
    if (scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) {
        scalar = 0xFFFD; // not a Unicode scalar: show the replacement character
    }
    const auto byte = [](std::uint32_t value) { return static_cast<char>(value); };
    if (scalar < 0x80) {
        text += byte(scalar);
    } else if (scalar < 0x800) {
        text += byte(0xC0 | (scalar >> 6));
        text += byte(0x80 | (scalar & 0x3F));
    } else if (scalar < 0x10000) {
        text += byte(0xE0 | (scalar >> 12));
        text += byte(0x80 | ((scalar >> 6) & 0x3F));
        text += byte(0x80 | (scalar & 0x3F));
    } else {
        text += byte(0xF0 | (scalar >> 18));
        text += byte(0x80 | ((scalar >> 12) & 0x3F));
        text += byte(0x80 | ((scalar >> 6) & 0x3F));
        text += byte(0x80 | (scalar & 0x3F));
    }
    return text;
}

// Only the two number system kinds read the payload. When it is absent, the fallbacks 0 and U+FFFD
// still yield a complete sentence instead of an access to an empty optional.
std::string describe(LexoRankError::Kind kind, std::optional<std::uint8_t> digit,
                     std::optional<char32_t> character, const std::string &numberSystemName) {
    // There is no default case: a new kind without its own case would drop to the empty text at
    // the end.
    switch (kind) {
    case Kind::invalidNumberSystemDigit:
        // std::to_string widens the byte to a number, so digit 40 prints as "40" and not as the
        // character '('.
        return "Digit '" + std::to_string(digit.value_or(0)) + "' is outside of scope of " +
               numberSystemName + " number system.";
    case Kind::invalidNumberSystemChar:
        return "Char '" + utf8(character.value_or(U'\uFFFD')) + "' is outside of scope of " +
               numberSystemName + " number system.";
    case Kind::unknownError:
        return "This should never happen, if this happened, please debug and file a github "
               "issue.";
    case Kind::decimalOverflow:
        return "Resulting decimal is overflowing memory boundaries - this can happen either "
               "because resulting value is negative number, or requires baseScale resize to fit";
    case Kind::bucketMissing:
        return "Input string lacks LexoBucket information.";
    case Kind::bucketOverflow:
        return "Impossible to add next value to this LexoBucket. Perform rebalancing using "
               "LexoRanks with a bigger baseScale.";
    case Kind::bucketMismatch:
        return "Impossible to perform operation for given LexoRanks, because they belong to "
               "different LexoBuckets.";
    case Kind::baseScaleMismatch:
        return "Impossible to perform operation for given LexoRanks, because they have "
               "different baseScales.";
    case Kind::numberSystemMismatch:
        return "Impossible to perform operation for given LexoRanks, because they have "
               "different numberSystems.";
    // The limits come from the LexoDecimal constants, so the message follows them when they
    // change.
    case Kind::baseScaleOutOfRange:
        return "BaseScale has to be between " + std::to_string(LexoDecimal::minBaseScale) +
               " and " + std::to_string(LexoDecimal::maxBaseScale);
    }
    return {};
}

} // namespace

LexoRankError::LexoRankError(Kind kind)
    : LexoRankError(kind, std::nullopt, std::nullopt, std::nullopt) {}

// Members are initialised in their declared order, so m_numberSystemName is filled before
// m_description. The description must read the member, because the parameter has already been
// moved from.
LexoRankError::LexoRankError(Kind kind, std::optional<std::uint8_t> digit,
                             std::optional<char32_t> character,
                             std::optional<std::string> numberSystemName)
    : m_kind(kind)
    , m_digit(digit)
    , m_character(character)
    , m_numberSystemName(std::move(numberSystemName))
    , m_description(describe(kind, digit, character, m_numberSystemName.value_or(""))) {}

LexoRankError LexoRankError::invalidNumberSystemDigit(std::uint8_t digit,
                                                      std::string numberSystemName) {
    return LexoRankError(Kind::invalidNumberSystemDigit, digit, std::nullopt,
                         std::move(numberSystemName));
}

LexoRankError LexoRankError::invalidNumberSystemChar(char32_t character,
                                                     std::string numberSystemName) {
    return LexoRankError(Kind::invalidNumberSystemChar, std::nullopt, character,
                         std::move(numberSystemName));
}

} // namespace ZerezozuCore
