#include "Zerezozu/Interface/UI/ZerezozuList/RowChanges.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace {

// The ids are looked at, never kept: they stay with the rows they name.
using IDSet = std::unordered_set<std::string_view>;

// The ids as a set; none when one repeats.
std::optional<IDSet> uniqueIDs(const std::vector<std::string_view> &ids) {
    IDSet set(ids.begin(), ids.end());
    if (set.size() != ids.size()) {
        return std::nullopt;
    }
    return set;
}

} // namespace

std::optional<std::vector<RowChange>> rowChanges(const std::vector<std::string_view> &oldIDs,
                                                 const std::vector<std::string_view> &newIDs,
                                                 std::size_t maximumMoves) {
    const std::optional<IDSet> newSet = uniqueIDs(newIDs);
    const std::optional<IDSet> oldSet = uniqueIDs(oldIDs);
    if (!newSet || !oldSet) {
        return std::nullopt;
    }
    std::vector<RowChange> changes;

    // Removals, last block first, each contiguous block at once. What stays is `rows`.
    std::vector<std::string_view> rows = oldIDs;
    for (int end = static_cast<int>(rows.size()) - 1; end >= 0;) {
        if (newSet->contains(rows[static_cast<std::size_t>(end)])) {
            --end;
            continue;
        }
        int begin = end;
        while (begin > 0 && !newSet->contains(rows[static_cast<std::size_t>(begin - 1)])) {
            --begin;
        }
        changes.push_back({RowChange::Kind::remove, begin, end, 0});
        rows.erase(rows.begin() + begin, rows.begin() + end + 1);
        end = begin - 1;
    }

    // Moves, so that the rows that stay stand in their new order.
    std::vector<std::string_view> target;
    target.reserve(rows.size());
    for (const std::string_view id : newIDs) {
        if (oldSet->contains(id)) {
            target.push_back(id);
        }
    }
    std::size_t moves = 0;
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (rows[i] == target[i]) {
            continue;
        }
        if (++moves > maximumMoves) {
            return std::nullopt;
        }
        const auto from =
            std::find(rows.begin() + static_cast<std::ptrdiff_t>(i) + 1, rows.end(), target[i]);
        const auto fromRow = static_cast<int>(from - rows.begin());
        changes.push_back({RowChange::Kind::move, fromRow, fromRow, static_cast<int>(i)});
        std::rotate(rows.begin() + static_cast<std::ptrdiff_t>(i), from, from + 1);
    }

    // Insertions in ascending order, each contiguous block at once.
    for (std::size_t position = 0; position < newIDs.size();) {
        if (oldSet->contains(newIDs[position])) {
            ++position;
            continue;
        }
        std::size_t end = position;
        while (end + 1 < newIDs.size() && !oldSet->contains(newIDs[end + 1])) {
            ++end;
        }
        changes.push_back(
            {RowChange::Kind::insert, static_cast<int>(position), static_cast<int>(end), 0});
        position = end + 1;
    }
    return changes;
}
