/*
 * Parses, compares and calculates with fixed-point numbers held as digit text, so the fraction is
 * not limited by the width of a machine number. The constructor is the gate: it checks a text,
 * then keeps the value twice, as m_string with the radix point and as m_characters without it, and
 * adjustScale changes both together. Work on two values goes through aligned, which pads the
 * shorter one so that equal indexes mean equal places. The arithmetic methods build a new digit
 * text and pass it back through the constructor. between joins them: subtract, halve, add, or
 * append a digit when no half is left.
 */
#include "ZerezozuCore/LexoDecimal.h"

#include "ZerezozuCore/LexoRankError.h"

#include <algorithm>

namespace ZerezozuCore {

namespace {

using Kind = LexoRankError::Kind;

// Rank texts come from stored records and may hold any character. Reading them as Unicode
// scalars (rather than bytes) counts the integer digits the way a user would and reports a
// wrong character whole. Malformed bytes read as U+FFFD, one per byte.
std::vector<char32_t> scalarsOf(std::string_view text) {
    std::vector<char32_t> scalars;
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<unsigned char>(text[index]);
        std::size_t length = 1;
        char32_t scalar = lead;
        // The lowest scalar that needs this many bytes. The check below uses it to reject overlong
        // forms: C0 80 decodes to 0, which is under 0x80, so it reads as two U+FFFD instead of a
        // NUL.
        char32_t smallest = 0;
        if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            scalar = lead & 0x07U;
            smallest = 0x10000;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            scalar = lead & 0x0FU;
            smallest = 0x800;
        } else if (lead >= 0xC0 && lead < 0xE0) {
            length = 2;
            scalar = lead & 0x1FU;
            smallest = 0x80;
        } else if (lead >= 0x80) {
            // Continuation bytes without a lead and bytes from 0xF8 up cannot start a sequence;
            // length 0 makes them invalid.
            length = 0;
        }
        // The bounds test comes first, so a sequence cut off by the end of the text is rejected
        // before the loop reads past it.
        bool valid = length > 0 && index + length <= text.size();
        for (std::size_t offset = 1; valid && offset < length; ++offset) {
            const auto next = static_cast<unsigned char>(text[index + offset]);
            valid = (next & 0xC0U) == 0x80U;
            scalar = (scalar << 6) | (next & 0x3FU);
        }
        // Surrogates and values above 0x10FFFF are not Unicode scalars, even when their bytes are
        // well formed.
        valid = valid && scalar >= smallest && scalar <= 0x10FFFF &&
                (scalar < 0xD800 || scalar > 0xDFFF);
        if (valid) {
            scalars.push_back(scalar);
            index += length;
        } else {
            scalars.push_back(U'\uFFFD');
            // Moves on by one byte, not by the announced length, so a valid character right after
            // a broken lead byte is still read.
            ++index;
        }
    }
    return scalars;
}

bool isValidBaseScale(std::size_t count) {
    return count >= static_cast<std::size_t>(LexoDecimal::minBaseScale) &&
           count <= static_cast<std::size_t>(LexoDecimal::maxBaseScale);
}

} // namespace

LexoDecimal::LexoDecimal(std::string_view text, LexoNumberSystemType numberSystemType)
    : m_numberSystemType(numberSystemType)
    , m_string(text) {
    const LexoNumberSystem &system = numberSystem();
    const char radixPoint = system.radixPointChar();
    // From here on the text has at least one radix point, so the find below succeeds. "hzzzzz"
    // becomes "hzzzzz:" with an empty fraction.
    if (m_string.find(radixPoint) == std::string::npos) {
        m_string += radixPoint;
    }
    const std::size_t point = m_string.find(radixPoint);
    const std::string_view whole(m_string);
    const std::vector<char32_t> integerDigits = scalarsOf(whole.substr(0, point));
    // A first and last radix point at different positions mean that there are two or more, which
    // is reported with the same error as a wrong digit count.
    if (point != m_string.rfind(radixPoint) || !isValidBaseScale(integerDigits.size())) {
        throw LexoRankError(Kind::baseScaleOutOfRange);
    }
    // digitValue is called for its exception; the value itself is dropped. The count was checked
    // first, so a text with both faults reports baseScaleOutOfRange.
    for (const char32_t character : integerDigits) {
        system.digitValue(character);
    }
    for (const char32_t character : scalarsOf(whole.substr(point + 1))) {
        system.digitValue(character);
    }
    // Every character is an ASCII digit now, so bytes and characters are the same.
    m_baseScale = static_cast<int>(point);
    m_characters.assign(m_string.begin(), m_string.end());
    m_characters.erase(m_characters.begin() + m_baseScale);
}

LexoDecimal LexoDecimal::fromInteger(std::uint64_t integer, LexoNumberSystemType numberSystemType,
                                     int baseScale) {
    if (baseScale < minBaseScale || baseScale > maxBaseScale) {
        throw LexoRankError(Kind::baseScaleOutOfRange);
    }
    const LexoNumberSystem &system = LexoNumberSystem::shared(numberSystemType);
    const std::string digits = system.digitCharacters(integer);
    if (digits.empty()) {
        throw LexoRankError(Kind::unknownError);
    }
    const auto width = static_cast<std::size_t>(baseScale);
    if (digits.size() > width) {
        throw LexoRankError(Kind::decimalOverflow);
    }
    // The size check above keeps this subtraction from wrapping around. In base 36 with width 6,
    // the integer 8 becomes "000008" and the constructor appends the radix point.
    return LexoDecimal(std::string(width - digits.size(), system.min()) + digits, numberSystemType);
}

// Computes lower + (upper - lower) / 2 digit by digit. From "000000:" and "zzzzzz:" the difference
// is "zzzzzz:", its half "hzzzzz:", and that is also the result.
LexoDecimal LexoDecimal::between(const LexoDecimal &other) const {
    checkCompatible(other);
    const auto [lower, upper] = aligned(other, true);
    std::optional<LexoDecimal> difference;
    try {
        difference = upper.subtracting(lower);
    } catch (const LexoRankError &) {
        // Cannot happen for a sorted pair; the longer value below is still a sound answer.
    }
    if (difference) {
        if (const std::optional<LexoDecimal> half = difference->halved()) {
            return lower.adding(*half);
        }
    }
    // No digit left to halve: one more digit, half a unit of the last digit above `lower`.
    return LexoDecimal(lower.string() + numberSystem().mid(), m_numberSystemType);
}

LexoDecimal LexoDecimal::next(std::uint64_t step) const {
    return stepped(step, true);
}

LexoDecimal LexoDecimal::prev(std::uint64_t step) const {
    return stepped(step, false);
}

// Adds or subtracts on the full value, then cuts the fraction off: in base 36, "000001:i" plus 8
// is "000009:i" and ends as "000009:". A step too wide for the base scale, a carry out of the top
// digit and a result below zero all surface as bucketOverflow.
LexoDecimal LexoDecimal::stepped(std::uint64_t step, bool forward) const {
    std::optional<LexoDecimal> sum;
    try {
        const LexoDecimal stepValue = fromInteger(step, m_numberSystemType, m_baseScale);
        sum = forward ? adding(stepValue) : subtracting(stepValue);
    } catch (const LexoRankError &) {
        throw LexoRankError(Kind::bucketOverflow);
    }
    // The count is zero or negative, as the scale includes the integer digits, so this removes
    // exactly the fraction.
    sum->adjustScale(m_baseScale - scale());
    return *sum;
}

// Works on copies, so neither operand changes. Padding at the end adds fraction zeros and leaves
// the value as it was. Once the lengths match, comparing the texts is enough to sort the pair.
std::pair<LexoDecimal, LexoDecimal> LexoDecimal::aligned(const LexoDecimal &other,
                                                         bool sorted) const {
    checkCompatible(other);
    LexoDecimal first = *this;
    LexoDecimal second = other;
    const int difference = first.scale() - second.scale();
    if (difference > 0) {
        second.adjustScale(difference);
    } else if (difference < 0) {
        first.adjustScale(-difference);
    }
    if (sorted && second.m_string < first.m_string) {
        std::swap(first, second);
    }
    return {first, second};
}

LexoDecimal LexoDecimal::adding(const LexoDecimal &other) const {
    const auto [lower, upper] = aligned(other, true);
    const LexoNumberSystem &system = numberSystem();
    const unsigned base = system.base();
    std::string digits(lower.m_characters.size(), system.min());
    unsigned carry = 0;
    // Runs from the last digit to the first so that each carry reaches the next higher place. In
    // base 36, i + i is 36, which writes 0 and carries 1: "000001:i" plus "000000:i" gives
    // "000002:0". The trailing zero stays.
    for (std::size_t index = digits.size(); index-- > 0;) {
        const unsigned sum = lower.digitValue(index) + upper.digitValue(index) + carry;
        digits[index] = system.digitCharacter(static_cast<std::uint8_t>(sum % base));
        carry = sum / base;
    }
    if (carry > 0) {
        throw LexoRankError(Kind::decimalOverflow);
    }
    digits.insert(static_cast<std::size_t>(m_baseScale), 1, system.radixPointChar());
    return LexoDecimal(digits, m_numberSystemType);
}

LexoDecimal LexoDecimal::subtracting(const LexoDecimal &other) const {
    // Left unsorted because the order of the operands matters here.
    const auto [minuend, subtrahend] = aligned(other, false);
    const LexoNumberSystem &system = numberSystem();
    // Signed, unlike in adding, because a digit difference can fall below zero before the borrow
    // is applied.
    const int base = system.base();
    std::string digits(minuend.m_characters.size(), system.min());
    int borrow = 0;
    for (std::size_t index = digits.size(); index-- > 0;) {
        // In base 36, "000010:" minus "000001:" starts with 0 - 0 - 1 = -1, which becomes 35,
        // written z, with a borrow of 1. The next place is 1 - 1 - 0 = 0, so the result is
        // "00000z:".
        int digit = minuend.digitValue(index) - borrow - subtrahend.digitValue(index);
        borrow = digit < 0 ? 1 : 0;
        if (digit < 0) {
            digit += base;
        }
        digits[index] = system.digitCharacter(static_cast<std::uint8_t>(digit));
    }
    // A borrow left after the top digit means that `other` was the larger value.
    if (borrow > 0) {
        throw LexoRankError(Kind::decimalOverflow);
    }
    digits.insert(static_cast<std::size_t>(m_baseScale), 1, system.radixPointChar());
    return LexoDecimal(digits, m_numberSystemType);
}

// Long division by two, from the top digit down; the remainder of one place counts as a whole base
// in the next. In base 36, "000010:" gives 1 / 2 = 0 with remainder 1, then 36 / 2 = 18, so
// "00000i:".
std::optional<LexoDecimal> LexoDecimal::halved() const {
    const LexoNumberSystem &system = numberSystem();
    const unsigned base = system.base();
    std::string digits;
    unsigned carry = 0;
    bool nonZero = false;
    for (std::size_t index = 0; index < m_characters.size(); ++index) {
        const unsigned value = carry * base + digitValue(index);
        digits += system.digitCharacter(static_cast<std::uint8_t>(value / 2));
        carry = value % 2;
        // A value of 0 or 1 halves to the digit 0, so "000001:" yields nothing, while "000003:"
        // yields "000001:".
        nonZero = nonZero || value > 1;
    }
    if (!nonZero) {
        return std::nullopt;
    }
    digits.insert(static_cast<std::size_t>(m_baseScale), 1, system.radixPointChar());
    return LexoDecimal(digits, m_numberSystemType);
}

void LexoDecimal::adjustScale(int count) {
    if (count > 0) {
        m_characters.insert(m_characters.end(), static_cast<std::size_t>(count),
                            numberSystem().min());
    } else {
        const long long fractionDigits = scale() - m_baseScale;
        // Capped at the digits after the radix point, which keeps the first m_baseScale digits in
        // place. The wider type lets the negation hold for the lowest int too.
        const long long removed = std::min(-static_cast<long long>(count), fractionDigits);
        m_characters.erase(m_characters.end() - removed, m_characters.end());
    }
    rebuildString();
}

// Equality is by value, not by text: "000001:" equals "000001:0", since aligned pads the shorter
// one first.
bool operator==(const LexoDecimal &lhs, const LexoDecimal &rhs) {
    return LexoDecimal::compare(lhs, rhs) == 0;
}

bool operator<(const LexoDecimal &lhs, const LexoDecimal &rhs) {
    return LexoDecimal::compare(lhs, rhs) < 0;
}

bool operator>(const LexoDecimal &lhs, const LexoDecimal &rhs) {
    return LexoDecimal::compare(lhs, rhs) > 0;
}

const LexoNumberSystem &LexoDecimal::numberSystem() const {
    return LexoNumberSystem::shared(m_numberSystemType);
}

// Digits at the same index have the same weight only when both values have equally many integer
// digits, and their characters mean the same only within one digit system.
void LexoDecimal::checkCompatible(const LexoDecimal &other) const {
    if (m_baseScale != other.m_baseScale) {
        throw LexoRankError(Kind::baseScaleMismatch);
    }
    if (m_numberSystemType != other.m_numberSystemType) {
        throw LexoRankError(Kind::numberSystemMismatch);
    }
}

int LexoDecimal::compare(const LexoDecimal &lhs, const LexoDecimal &rhs) {
    // Aligned texts have the same length and the radix point in the same place, and the digits
    // sort as characters in the order of their values, so text order is numeric order.
    const auto [first, second] = lhs.aligned(rhs, false);
    return first.m_string.compare(second.m_string);
}

// The stored characters were checked by the constructor or added as zero digits by adjustScale, so
// this lookup does not meet a foreign character.
std::uint8_t LexoDecimal::digitValue(std::size_t index) const {
    return numberSystem().digitValue(static_cast<unsigned char>(m_characters[index]));
}

// Must follow every change to m_characters, because comparisons read m_string while arithmetic
// reads m_characters.
void LexoDecimal::rebuildString() {
    m_string.assign(m_characters.begin(), m_characters.end());
    m_string.insert(static_cast<std::size_t>(m_baseScale), 1, numberSystem().radixPointChar());
}

} // namespace ZerezozuCore
