/*
 * Builds, parses and orders ranks, each a bucket character, a separator and a decimal. Parsing
 * splits the text, looks up the bucket and leaves the digits to LexoDecimal. Moves and midpoints
 * are computed by the decimal and wrapped again with the same bucket. rankBetween chooses among
 * them by which neighbours are given, and its text overload parses, calls the rank overload and
 * formats the result.
 */
#include "ZerezozuCore/LexoRank.h"

#include "ZerezozuCore/LexoRankError.h"

#include <utility>
#include <vector>

namespace ZerezozuCore {

namespace {

using Kind = LexoRankError::Kind;

constexpr char bucketSeparator = '|';
// Keys made at an open end stay this many units from their neighbour, leaving room for the
// records inserted next to it later.
constexpr std::uint64_t neighbourStep = 8;
// The keys of a fresh list: base 36 with 6 integer digits.
constexpr int defaultBaseScale = 6;

// The pieces are views into `text`, so they must not outlive it. Empty pieces are skipped, which
// means leading, trailing and doubled separators do not count.
std::vector<std::string_view> nonEmptyPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(bucketSeparator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        // After the last piece this becomes size + 1 and ends the loop.
        start = end + 1;
    }
    return pieces;
}

LexoRank parsedRank(std::string_view text, LexoNumberSystemType numberSystemType) {
    const std::vector<std::string_view> pieces = nonEmptyPieces(text);
    if (pieces.size() != 2) {
        throw LexoRankError(Kind::bucketMissing);
    }
    // Only the first character names the bucket; the rest of that piece is ignored.
    const std::optional<LexoBucket> bucket = lexoBucketFromRawValue(pieces[0].front());
    if (!bucket) {
        throw LexoRankError(Kind::bucketMissing);
    }
    return LexoRank(*bucket, LexoDecimal(pieces[1], numberSystemType));
}

} // namespace

std::optional<LexoBucket> lexoBucketFromRawValue(char rawValue) {
    for (const LexoBucket bucket : allLexoBuckets) {
        // The qualified name is needed because the parameter hides the function of the same name.
        if (ZerezozuCore::rawValue(bucket) == rawValue) {
            return bucket;
        }
    }
    return std::nullopt;
}

// The buckets form a ring: 0, 1, 2 and back to 0. The return after the switch serves values
// outside the enumerators.
LexoBucket nextBucket(LexoBucket bucket) {
    switch (bucket) {
    case LexoBucket::bucket0:
        return LexoBucket::bucket1;
    case LexoBucket::bucket1:
        return LexoBucket::bucket2;
    case LexoBucket::bucket2:
        return LexoBucket::bucket0;
    }
    return LexoBucket::bucket0;
}

std::string toString(LexoBucket bucket) {
    return std::string(1, rawValue(bucket));
}

std::string description(LexoBucket bucket) {
    return toString(bucket);
}

LexoRank::LexoRank(LexoBucket bucket, LexoDecimal decimal)
    : m_bucket(bucket)
    , m_decimal(std::move(decimal)) {}

LexoRank::LexoRank(std::string_view text, LexoNumberSystemType numberSystemType)
    : LexoRank(parsedRank(text, numberSystemType)) {}

// Starts in the middle of the range, leaving about equal room on both sides. With six digits that
// is "hzzzzz:" in base 36 and "499999:" in base 10.
LexoRank LexoRank::first(LexoBucket bucket, int baseScale, LexoNumberSystemType numberSystemType) {
    // Checked before the conversion to an unsigned width, where a negative scale would turn into a
    // huge string length.
    if (baseScale < LexoDecimal::minBaseScale || baseScale > LexoDecimal::maxBaseScale) {
        throw LexoRankError(Kind::baseScaleOutOfRange);
    }
    const LexoNumberSystem &system = LexoNumberSystem::shared(numberSystemType);
    const auto width = static_cast<std::size_t>(baseScale);
    const LexoDecimal low(std::string(width, system.min()), numberSystemType);
    const LexoDecimal high(std::string(width, system.max()), numberSystemType);
    return LexoRank(bucket, low.between(high));
}

// With one neighbour the result takes over its bucket, base scale and digit system. In base 36,
// next to "hzzzzz:" alone, the key after it is "i00007:" and the key before it "hzzzzr:". With two
// neighbours their order does not matter, but their buckets must match.
LexoRank LexoRank::rankBetween(const std::optional<LexoRank> &lhs,
                               const std::optional<LexoRank> &rhs) {
    if (lhs && rhs) {
        return lhs->between(*rhs);
    }
    if (lhs) {
        return lhs->next(neighbourStep);
    }
    if (rhs) {
        return rhs->prev(neighbourStep);
    }
    return first(LexoBucket::bucket0, defaultBaseScale, LexoNumberSystemType::base36);
}

std::string LexoRank::rankBetween(const std::optional<std::string> &lhs,
                                  const std::optional<std::string> &rhs) {
    const auto parsed = [](const std::optional<std::string> &text) -> std::optional<LexoRank> {
        if (!text) {
            return std::nullopt;
        }
        // Texts are read as base 36, so a key containing only numerals is still a base 36 number
        // here.
        return LexoRank(*text, LexoNumberSystemType::base36);
    };
    const std::optional<LexoRank> lhsRank = parsed(lhs);
    const std::optional<LexoRank> rhsRank = parsed(rhs);
    // The arguments are optional ranks, so this picks the other overload and does not recurse.
    return rankBetween(lhsRank, rhsRank).string();
}

std::string LexoRank::string() const {
    return toString(m_bucket) + bucketSeparator + m_decimal.string();
}

// A midpoint has to belong to one bucket, so differing buckets are refused before the decimals are
// looked at.
LexoRank LexoRank::between(const LexoRank &other) const {
    if (m_bucket != other.m_bucket) {
        throw LexoRankError(Kind::bucketMismatch);
    }
    return LexoRank(m_bucket, m_decimal.between(other.m_decimal));
}

LexoRank LexoRank::next(std::uint64_t step) const {
    return LexoRank(m_bucket, m_decimal.next(step));
}

LexoRank LexoRank::prev(std::uint64_t step) const {
    return LexoRank(m_bucket, m_decimal.prev(step));
}

// Compares the decimals alone, as do the two operators below: ranks in different buckets with
// equal decimals are equal. Decimals of different base scales or digit systems make it throw.
bool operator==(const LexoRank &lhs, const LexoRank &rhs) {
    return lhs.m_decimal == rhs.m_decimal;
}

bool operator<(const LexoRank &lhs, const LexoRank &rhs) {
    return lhs.m_decimal < rhs.m_decimal;
}

bool operator>(const LexoRank &lhs, const LexoRank &rhs) {
    return lhs.m_decimal > rhs.m_decimal;
}

} // namespace ZerezozuCore
