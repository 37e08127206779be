/*
 * Compares items by value through their shared pointers, with sameItem as the element test of
 * sameItems.
 */
#include "Packages/SpinWheel/Sources/Models/SpinWheelItemList.h"

#include <algorithm>

namespace SpinWheel {

bool sameItem(const SpinWheelItemPtr &lhs, const SpinWheelItemPtr &rhs) {
    if (!lhs || !rhs)
        return lhs == rhs;
    // The same pointer settles it without calling the item's own equality.
    return lhs == rhs || *lhs == *rhs;
}

bool sameItems(const SpinWheelItems &lhs, const SpinWheelItems &rhs) {
    return std::equal(lhs.begin(), lhs.end(), rhs.begin(), rhs.end(), sameItem);
}

} // namespace SpinWheel
