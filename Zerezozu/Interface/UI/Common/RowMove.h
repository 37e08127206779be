#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

// A drag of rows in a list shown in the user's own order, as the list reports it: the
// positions of the dragged rows and the position before which they go (the count of rows for
// the end), both counted in the list as it was before the move. Resolved against the ids of
// the rows as shown, it names what to reorder: each moved item goes immediately before the
// same target, or after the last item of all when there is none, so the moved items end up
// together in their shown order. Positions outside the list move nothing.
struct RowMove {
    // The ids at the source positions, in ascending order of position.
    std::vector<std::string> movedIDs;
    // The id shown at the destination; none when the destination is at or past the end.
    std::optional<std::string> targetID;
    // The lowest source position, or -1 when no position was given.
    int firstSource = -1;

    static RowMove resolve(const std::vector<std::string> &shownIDs, const std::set<int> &sources,
                           int destination);
};
