#pragma once

#include "ZerezozuCore/LexoNumberSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZerezozuCore {

// A fixed-point number written in one of the shared digit systems: `baseScale` integer digits,
// the radix point ":", then any number of fraction digits. Between any two of them a third can
// be made, which is what lets a record move between two neighbours without renumbering others.
//
// Every operation throws LexoRankError on failure. That includes the comparison operators: two
// decimals of different base scales or digit systems have no order, so `<`, `>`, `==` and `!=`
// throw baseScaleMismatch (checked first) or numberSystemMismatch for them.
class LexoDecimal {
public:
    static constexpr int minBaseScale = 6;
    static constexpr int maxBaseScale = 10;

    // Parses a text such as "hzzzzz:" or "hzzzzz:i"; a text without ":" is read as an integer
    // and keeps a ":" appended. Throws baseScaleOutOfRange or invalidNumberSystemChar.
    LexoDecimal(std::string_view text, LexoNumberSystemType numberSystemType);

    // The integer `integer` with `baseScale` integer digits, leading zeros filled in. Throws
    // baseScaleOutOfRange, or decimalOverflow when the integer has more than `baseScale` digits.
    static LexoDecimal fromInteger(std::uint64_t integer, LexoNumberSystemType numberSystemType,
                                   int baseScale);

    LexoNumberSystemType numberSystemType() const noexcept { return m_numberSystemType; }
    const std::string &string() const noexcept { return m_string; }
    int baseScale() const noexcept { return m_baseScale; }
    // Every digit in order, without the radix point.
    const std::vector<char> &characters() const noexcept { return m_characters; }
    // The number of integer plus fraction digits.
    int scale() const noexcept { return static_cast<int>(m_characters.size()); }
    const std::string &description() const noexcept { return m_string; }

    // A value between this one and `other`, in either order: halfway when the last digit leaves
    // room for that, otherwise the lower one with a `mid` digit appended. Equal values give the
    // value with `mid` appended, just above both.
    LexoDecimal between(const LexoDecimal &other) const;
    // The integer part of this value plus or minus `step`; throws bucketOverflow when the result
    // leaves the range of the base scale.
    LexoDecimal next(std::uint64_t step) const;
    LexoDecimal prev(std::uint64_t step) const;

    // Both brought to the same number of digits by padding the shorter with zeros; with
    // `sorted`, returned as (smaller, larger), else as (this, other).
    std::pair<LexoDecimal, LexoDecimal> aligned(const LexoDecimal &other, bool sorted) const;
    // Throws decimalOverflow when the integer part would need another digit.
    LexoDecimal adding(const LexoDecimal &other) const;
    // This minus `other`; throws decimalOverflow when the result would be negative.
    LexoDecimal subtracting(const LexoDecimal &other) const;
    // Half, truncated at the last digit; nothing when that half is zero.
    std::optional<LexoDecimal> halved() const;
    // Positive: appends that many zero digits. Zero or negative: drops that many trailing digits,
    // but never an integer digit.
    void adjustScale(int count);

    friend bool operator==(const LexoDecimal &lhs, const LexoDecimal &rhs);
    friend bool operator<(const LexoDecimal &lhs, const LexoDecimal &rhs);
    friend bool operator>(const LexoDecimal &lhs, const LexoDecimal &rhs);

private:
    const LexoNumberSystem &numberSystem() const;
    void checkCompatible(const LexoDecimal &other) const;
    static int compare(const LexoDecimal &lhs, const LexoDecimal &rhs);
    LexoDecimal stepped(std::uint64_t step, bool forward) const;
    std::uint8_t digitValue(std::size_t index) const;
    void rebuildString();

    LexoNumberSystemType m_numberSystemType;
    std::string m_string;
    int m_baseScale = 0;
    std::vector<char> m_characters;
};

} // namespace ZerezozuCore
