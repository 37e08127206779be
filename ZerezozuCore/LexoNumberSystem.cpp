/*
 * Converts between digit values and characters for base 10 and base 36. The shared base class
 * turns values into characters through the table of each system, while each system does the
 * reverse by character range, so table order and ranges must agree. shared maps the enum to the
 * single instance of a system.
 */
#include "ZerezozuCore/LexoNumberSystem.h"

#include "ZerezozuCore/LexoRankError.h"

#include <algorithm>

namespace ZerezozuCore {

namespace {

std::vector<char> charactersOf(std::string_view digits) {
    return {digits.begin(), digits.end()};
}

// The caller must have checked the range, as a character below `first` would wrap around.
std::uint8_t digitOffset(char32_t character, char32_t first) {
    return static_cast<std::uint8_t>(character - first);
}

} // namespace

char LexoNumberSystem::digitCharacter(std::uint8_t digit) const {
    const std::vector<char> &digits = characters();
    if (digit >= digits.size()) {
        throw LexoRankError::invalidNumberSystemDigit(digit, std::string(name()));
    }
    return digits[digit];
}

// Takes digits off the low end and reverses them at the end. In base 36, 80 gives 8, then 2, which
// becomes "28". The loop body runs once even for zero, so the result is not empty.
std::string LexoNumberSystem::digitCharacters(std::uint64_t value) const {
    const std::uint64_t radix = base();
    std::string digits;
    do {
        digits += characters()[static_cast<std::size_t>(value % radix)];
        value /= radix;
    } while (value > 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

const LexoNumberSystem &LexoNumberSystem::shared(LexoNumberSystemType type) {
    switch (type) {
    case LexoNumberSystemType::base10:
        return LexoBase10NumberSystem::instance();
    case LexoNumberSystemType::base36:
        return LexoBase36NumberSystem::instance();
    }
    // Reached only for a value outside the named enumerators.
    return LexoBase36NumberSystem::instance();
}

LexoBase10NumberSystem::LexoBase10NumberSystem()
    : m_characters(charactersOf("0123456789")) {}

const LexoBase10NumberSystem &LexoBase10NumberSystem::instance() {
    // Function-local statics are initialised once, also under concurrent first use.
    static const LexoBase10NumberSystem system;
    return system;
}

std::uint8_t LexoBase10NumberSystem::digitValue(char32_t character) const {
    if (character >= U'0' && character <= U'9') {
        return digitOffset(character, U'0');
    }
    throw LexoRankError::invalidNumberSystemChar(character, std::string(name()));
}

// The index of a character is its digit value. ASCII puts digits before lower-case letters, so
// this order is also the text order that LexoDecimal relies on when comparing.
LexoBase36NumberSystem::LexoBase36NumberSystem()
    : m_characters(charactersOf("0123456789abcdefghijklmnopqrstuvwxyz")) {}

const LexoBase36NumberSystem &LexoBase36NumberSystem::instance() {
    static const LexoBase36NumberSystem system;
    return system;
}

std::uint8_t LexoBase36NumberSystem::digitValue(char32_t character) const {
    if (character >= U'0' && character <= U'9') {
        return digitOffset(character, U'0');
    }
    if (character >= U'a' && character <= U'z') {
        // Letters continue after the ten numerals: a is 10, i is 18 and z is 35.
        return static_cast<std::uint8_t>(10 + digitOffset(character, U'a'));
    }
    throw LexoRankError::invalidNumberSystemChar(character, std::string(name()));
}

} // namespace ZerezozuCore
