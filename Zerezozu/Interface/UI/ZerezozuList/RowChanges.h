#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// One step of turning a list of rows into a new one, as a list model announces it. Positions
// count in the list as it stands when the step runs, after the steps before it.
struct RowChange {
    enum class Kind { remove, move, insert };

    Kind kind = Kind::remove;
    // remove: the rows first…last go. insert: the new list's rows first…last come in at first.
    // move: the one row at `first` (== last) moves to stand at `destination` (< first).
    int first = 0;
    int last = 0;
    int destination = 0;

    friend bool operator==(const RowChange &, const RowChange &) = default;
};

// The removals (last block first, each contiguous block as one step), then the single-row
// moves that put the rows that stay into their new order, then the insertions (in ascending
// order, each contiguous block as one step) that turn the rows with the ids `oldIDs` into the
// rows with the ids `newIDs`. None when ids repeat in either list (positions would be
// ambiguous) or when more than `maximumMoves` moves would be needed: a reset is then the
// cheaper way for a view.
std::optional<std::vector<RowChange>> rowChanges(const std::vector<std::string_view> &oldIDs,
                                                 const std::vector<std::string_view> &newIDs,
                                                 std::size_t maximumMoves);
