#include "ZerezozuCore/Locale.h"
#include "ZerezozuCore/StableSort.h"
#include "ZerezozuCore/Text.h"
#include "ZerezozuCore/Zerezozu.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

namespace ZerezozuCore {
namespace {

// The outcome of a three-way comparison as localizedCompare reports it.
constexpr int less = -1;
constexpr int greater = 1;

// A decision never dated counts as older than every dated one.
Date orDistantPast(const std::optional<Date> &date) {
    return date.value_or(Date::distantPast());
}

// The order of the sort type, names compared by `nameOrder(lhs, rhs)` (-1, 0 or 1). Names that
// compare as the same go before each other neither way.
template<class NameOrder>
bool goesBefore(const Zerezozu &lhs, const Zerezozu &rhs, const SortType &sortType,
                NameOrder &&nameOrder) {
    const int expected = sortType.order() == SortOrder::forward ? less : greater;
    const auto nameGoesBefore = [&] { return nameOrder(lhs, rhs) == expected; };
    const auto dateGoesBefore = [&](const std::optional<Date> &lhsDate,
                                    const std::optional<Date> &rhsDate) {
        const Date left = orDistantPast(lhsDate);
        const Date right = orDistantPast(rhsDate);
        if (left == right) {
            // Ties go by name in the same direction as the dates.
            return nameGoesBefore();
        }
        return expected == less ? left < right : left > right;
    };
    switch (sortType.kind()) {
    case SortType::Kind::name:
        return nameGoesBefore();
    case SortType::Kind::createdAt:
        return dateGoesBefore(lhs.createdAt(), rhs.createdAt());
    case SortType::Kind::updatedAt:
        return dateGoesBefore(lhs.updatedAt(), rhs.updatedAt());
    case SortType::Kind::lastUsedAt:
        return dateGoesBefore(lhs.lastUsedAt(), rhs.lastUsedAt());
    case SortType::Kind::custom:
        break;
    }
    // Rank keys are ASCII, so plain byte order is their order; an unranked decision comes first.
    // Equal ranks (or none on both sides) fall back to names; custom has no direction of its
    // own and takes the descending outcome, so those go from Z to A.
    static const std::string unranked;
    const std::string &lhsRank = lhs.rank() ? *lhs.rank() : unranked;
    const std::string &rhsRank = rhs.rank() ? *rhs.rank() : unranked;
    if (lhsRank == rhsRank) {
        return nameGoesBefore();
    }
    return lhsRank < rhsRank;
}

// The first 16 bytes of a rank (none: empty) as two big-endian numbers, zeros after its end:
// two ranks whose prefixes differ are in the order of their prefixes (a rank that ends early is
// a prefix of the other, and goes first either way).
struct RankPrefix {
    std::pair<std::uint64_t, std::uint64_t> bytes;
    std::size_t index = 0;

    static RankPrefix of(const std::optional<std::string> &rank, std::size_t index) {
        std::array<unsigned char, 16> padded{};
        if (rank) {
            std::copy_n(rank->begin(), std::min(rank->size(), padded.size()), padded.begin());
        }
        const auto number = [&padded](std::size_t from) {
            std::uint64_t value = 0;
            for (std::size_t i = from; i < from + 8; ++i) {
                value = (value << 8) | padded[i];
            }
            return value;
        };
        return {{number(0), number(8)}, index};
    }
};

int localizedNameOrder(const Zerezozu &lhs, const Zerezozu &rhs) {
    return Text::localizedCompare(lhs.name(), rhs.name());
}

} // namespace

bool Zerezozu::compare(const Zerezozu &lhs, const Zerezozu &rhs, const SortType &sortType) {
    return goesBefore(lhs, rhs, sortType, localizedNameOrder);
}

std::vector<Zerezozu> Zerezozu::sorted(const std::vector<Zerezozu> &decisions,
                                       const SortType &sortType) {
    // Positions are sorted, then the decisions copied once in their order.
    std::vector<Zerezozu> result;
    result.reserve(decisions.size());
    for (const std::size_t index : sortedOrder(decisions, sortType))
        result.push_back(decisions[index]);
    return result;
}

std::vector<std::size_t> Zerezozu::sortedOrder(const std::vector<Zerezozu> &decisions,
                                               const SortType &sortType) {
    const std::string locale = Locale::current().canonicalIdentifier();
    // Keys are taken on first need (a sort by date needs them only for ties) from the decisions
    // given, so that they stay with them and the copies made of them.
    std::vector<std::shared_ptr<const std::string>> keys(decisions.size());
    const auto keyOf = [&](std::size_t index) -> const std::string & {
        if (!keys[index]) {
            const Zerezozu &zerezozu = decisions[index];
            keys[index] = zerezozu.m_fields->nameKey.key(zerezozu.m_fields->name, locale);
        }
        return *keys[index];
    };
    const auto before = [&](std::size_t lhs, std::size_t rhs) {
        return goesBefore(decisions[lhs], decisions[rhs], sortType,
                          [&](const Zerezozu &, const Zerezozu &) {
                              const int compared = keyOf(lhs).compare(keyOf(rhs));
                              return compared < 0 ? less : (compared > 0 ? greater : 0);
                          });
    };
    std::vector<std::size_t> order(decisions.size());
    if (sortType.kind() != SortType::Kind::custom) {
        std::iota(order.begin(), order.end(), std::size_t{0});
        stableSort(order.begin(), order.end(), before);
        return order;
    }
    // The custom order compares ranks byte by byte: their first 16 bytes, side by side in one
    // array, decide most comparisons without reaching the decisions themselves. Ranks that
    // begin alike are compared in full.
    std::vector<RankPrefix> prefixes;
    prefixes.reserve(decisions.size());
    for (std::size_t index = 0; index < decisions.size(); ++index) {
        prefixes.push_back(RankPrefix::of(decisions[index].rank(), index));
    }
    stableSort(prefixes.begin(), prefixes.end(), [&](const RankPrefix &lhs, const RankPrefix &rhs) {
        if (lhs.bytes != rhs.bytes) {
            return lhs.bytes < rhs.bytes;
        }
        return before(lhs.index, rhs.index);
    });
    for (std::size_t position = 0; position < prefixes.size(); ++position) {
        order[position] = prefixes[position].index;
    }
    return order;
}

bool operator<(const Zerezozu &lhs, const Zerezozu &rhs) {
    const Date left = orDistantPast(lhs.updatedAt());
    const Date right = orDistantPast(rhs.updatedAt());
    if (left != right) {
        return left < right;
    }
    return localizedNameOrder(lhs, rhs) == less;
}

} // namespace ZerezozuCore
