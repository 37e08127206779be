#pragma once

#include "Packages/SpinWheel/SpinWheelItem.h"

#include <memory>
#include <vector>

namespace SpinWheel {

// The wheel holds its caller's items by shared pointer: items of different kinds can share one
// wheel, and a slice keeps its item alive however the caller's list changes.
using SpinWheelItemPtr = std::shared_ptr<const SpinWheelItem>;
using SpinWheelItems = std::vector<SpinWheelItemPtr>;

// Items compared by their own equality (two null pointers are equal, a null one equals nothing
// else).
bool sameItem(const SpinWheelItemPtr &lhs, const SpinWheelItemPtr &rhs);

// Equal lengths and every item equal to the one at the same position.
bool sameItems(const SpinWheelItems &lhs, const SpinWheelItems &rhs);

} // namespace SpinWheel
