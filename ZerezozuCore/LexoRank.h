#pragma once

#include "ZerezozuCore/LexoDecimal.h"
#include "ZerezozuCore/LexoNumberSystem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZerezozuCore {

// The bucket of a rank key; the raw value is the key's first character. Hashable through
// std::hash of the enumeration, i.e. by its raw character.
enum class LexoBucket : char {
    bucket0 = '0',
    bucket1 = '1',
    bucket2 = '2',
};

inline constexpr std::array<LexoBucket, 3> allLexoBuckets = {
    LexoBucket::bucket0,
    LexoBucket::bucket1,
    LexoBucket::bucket2,
};

constexpr char rawValue(LexoBucket bucket) {
    return static_cast<char>(bucket);
}

// Accepts exactly '0', '1' and '2'.
std::optional<LexoBucket> lexoBucketFromRawValue(char rawValue);
LexoBucket nextBucket(LexoBucket bucket);
std::string toString(LexoBucket bucket);
std::string description(LexoBucket bucket);

// A rank key: the text that fixes a record's place in a custom order, for example "0|hzzzzz:".
// A key can always be made between two others, so moving a record only rekeys that record.
//
// Every operation throws LexoRankError on failure, the comparison operators included (see
// LexoDecimal). Keys compare by their decimals alone: the bucket is not consulted, so `==` can
// hold for keys of different buckets.
class LexoRank {
public:
    LexoRank(LexoBucket bucket, LexoDecimal decimal);
    // Parses "<bucket>|<decimal>". Empty pieces between bars are ignored; anything but two
    // pieces, or a first piece not starting with a bucket digit, throws bucketMissing. The
    // decimal's own parse errors are passed on.
    LexoRank(std::string_view text, LexoNumberSystemType numberSystemType);

    // The key in the middle of `bucket`. Throws baseScaleOutOfRange.
    static LexoRank first(LexoBucket bucket, int baseScale, LexoNumberSystemType numberSystemType);

    // The key for a record placed between two neighbours, either of which may be absent (an
    // open end): between both, 8 units after `lhs`, 8 units before `rhs`, or the first key of
    // bucket 0 (base scale 6, base 36) when there are no neighbours.
    static LexoRank rankBetween(const std::optional<LexoRank> &lhs,
                                const std::optional<LexoRank> &rhs);
    // The same on key texts, which are parsed as base 36 (`lhs` first); gives the new key's
    // text. Pass typed optionals: two bare std::nullopt would fit both overloads.
    static std::string rankBetween(const std::optional<std::string> &lhs,
                                   const std::optional<std::string> &rhs);

    LexoBucket bucket() const noexcept { return m_bucket; }
    const LexoDecimal &decimal() const noexcept { return m_decimal; }

    // Not normalised: a parsed key gives back its own text (with ":" added when it had none).
    std::string string() const;
    std::string description() const { return string(); }

    // Throws bucketMismatch when the buckets differ.
    LexoRank between(const LexoRank &other) const;
    // Throw bucketOverflow when the step leaves the range of the base scale.
    LexoRank next(std::uint64_t step) const;
    LexoRank prev(std::uint64_t step) const;

    friend bool operator==(const LexoRank &lhs, const LexoRank &rhs);
    friend bool operator<(const LexoRank &lhs, const LexoRank &rhs);
    friend bool operator>(const LexoRank &lhs, const LexoRank &rhs);

private:
    LexoBucket m_bucket;
    LexoDecimal m_decimal;
};

} // namespace ZerezozuCore
