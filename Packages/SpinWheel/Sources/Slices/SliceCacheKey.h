#pragma once

#include "Packages/SpinWheel/Sources/Config/SpinWheelConfig.h"
#include "Packages/SpinWheel/Sources/Models/SpinWheelItemList.h"
#include "Packages/SpinWheel/Sources/Models/SpinWheelState.h"

namespace SpinWheel {

// Everything the built slices depend on. The wheel rebuilds its slices exactly when the key
// changes: items by their own equality, the configuration by its own (palette and theme by id).
struct SliceCacheKey {
    SpinWheelItems items;
    SpinWheelState wheelState;
    SpinWheelConfig config;

    friend bool operator==(const SliceCacheKey &lhs, const SliceCacheKey &rhs) {
        return sameItems(lhs.items, rhs.items) && lhs.wheelState == rhs.wheelState &&
               lhs.config == rhs.config;
    }
};

} // namespace SpinWheel
