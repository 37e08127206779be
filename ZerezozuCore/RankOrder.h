#pragma once

#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/Rankable.h"
#include "ZerezozuCore/StableSort.h"

#include <concepts>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZerezozuCore {

// A rank-ordered record that also knows when it was made, so unranked ones can be placed.
template<class T>
concept RankOrderable = Rankable<T> && requires(const T record) {
    { record.createdAt() } -> std::convertible_to<std::optional<Date>>;
};

// Whether `a` goes before `b` in the user's own order: two ranks compare as text in code-point
// order (rank keys are ASCII, and std::string compares bytes as unsigned); when either has no
// rank, the newer creation date goes first, an absent date counting as the distant past.
//
// Only a consistent order when all records have a rank or none has. The store ranks every record
// at start-up; until then a mixed list just needs a sort that stays sound under this rule.
template<RankOrderable T>
bool precedesInRankOrder(const T &a, const T &b) {
    const std::optional<std::string> &aRank = a.rank();
    const std::optional<std::string> &bRank = b.rank();
    if (aRank && bRank) {
        return *aRank < *bRank;
    }
    const Date aCreated = a.createdAt().value_or(Date::distantPast());
    const Date bCreated = b.createdAt().value_or(Date::distantPast());
    return aCreated > bCreated;
}

// The records in rank order. Stable, so equal ranks and equal dates keep their stored order;
// never std::sort, since the rule is not a strict weak ordering for mixed lists.
template<RankOrderable T>
std::vector<T> rankOrdered(std::vector<T> records) {
    return stableSorted(std::move(records),
                        [](const T &a, const T &b) { return precedesInRankOrder(a, b); });
}

} // namespace ZerezozuCore
