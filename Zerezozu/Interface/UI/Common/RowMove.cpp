/*
 * Turns the row positions of a drag into row ids.
 */
#include "Zerezozu/Interface/UI/Common/RowMove.h"

RowMove RowMove::resolve(const std::vector<std::string> &shownIDs, const std::set<int> &sources,
                         int destination) {
    RowMove move;
    const auto count = static_cast<int>(shownIDs.size());
    if (!sources.empty()) {
        move.firstSource = *sources.begin();
    }
    // A std::set iterates in ascending order: rows a, b, c with sources {2, 0} give a, c.
    for (const int source : sources) {
        if (source >= 0 && source < count) {
            move.movedIDs.push_back(shownIDs[static_cast<std::size_t>(source)]);
        }
    }
    // Destination 3 of three rows leaves no target.
    if (destination >= 0 && destination < count) {
        move.targetID = shownIDs[static_cast<std::size_t>(destination)];
    }
    return move;
}
