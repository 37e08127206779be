#pragma once

#include "Packages/SpinWheel/Sources/Config/SpinWheelConfig.h"
#include "Packages/SpinWheel/Sources/Models/SpinWheelItemList.h"
#include "Packages/SpinWheel/Sources/Models/SpinWheelState.h"
#include "Packages/SpinWheel/Sources/Models/WheelSlice.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace SpinWheel {

// Turns a caller's items into the wheel list and its slices. Slice i of the wheel is always
// entry i of the wheel list, which is also the list a spin's target is drawn from. Null items
// are left out before anything else.
namespace WheelSliceBuilder {

// When a wheel list repeats its items, it has more than this many entries.
inline constexpr std::size_t repeatUpTo = 7;

// Some item, enabled or not, has a weight other than exactly 1.
bool weightsInUse(const SpinWheelItems &items);

// The entries the wheel draws, in order. Weights in use and shown: only the items of weight
// above 0, never repeated. Otherwise, with duplicateItems, the whole list repeated until it
// holds more than 7 entries; else the items as they are. Disabled items always stay.
SpinWheelItems wheelList(const SpinWheelItems &items, const SpinWheelConfig &config);

// The list holds an enabled item of weight above 0, so a spin can have a winner.
bool hasEligibleItem(const SpinWheelItems &wheelList);

// One slice per wheel-list entry, in order, covering [0, 2π). Colours come from the palette
// by the item's position in the caller's list (so repetitions match) and the slice state that
// `wheelState` gives; an item's own colour replaces the palette's fill, never its text colour.
std::vector<WheelSlice> buildSlices(const SpinWheelItems &items, const SpinWheelConfig &config,
                                    const SpinWheelState &wheelState);

// The first slice with startAngle ≤ a < endAngle, where a is `angle` reduced to [0, 2π).
std::optional<std::size_t> sliceIndexAt(const std::vector<WheelSlice> &slices, double angle);

} // namespace WheelSliceBuilder

} // namespace SpinWheel
