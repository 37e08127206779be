/*
 * Builds, varies and compares wheel configurations; the comparison decides whether the engine
 * rebuilds its slices when it is given a new one.
 */
#include "Packages/SpinWheel/Sources/Config/SpinWheelConfig.h"

#include <utility>

namespace SpinWheel {

SpinWheelConfig::SpinWheelConfig(bool duplicateItems_, bool hideWeights_, double spinDuration_,
                                 bool allowsDragToSpin_, WheelPalette palette_,
                                 SpinWheelTheme theme_, double initialRotation_,
                                 SpinWheelState initialState_)
    : duplicateItems(duplicateItems_)
    , hideWeights(hideWeights_)
    , spinDuration(spinDuration_)
    , allowsDragToSpin(allowsDragToSpin_)
    , palette(std::move(palette_))
    , theme(std::move(theme_))
    , initialRotation(initialRotation_)
    , initialState(std::move(initialState_)) {}

SpinWheelConfig SpinWheelConfig::copyWith(const Changes &changes) const {
    // Presence decides, not the value: hideWeights set to false replaces a true field, while an
    // absent one leaves it true.
    return SpinWheelConfig(
        changes.duplicateItems.value_or(duplicateItems), changes.hideWeights.value_or(hideWeights),
        changes.spinDuration.value_or(spinDuration),
        changes.allowsDragToSpin.value_or(allowsDragToSpin), changes.palette.value_or(palette),
        changes.theme.value_or(theme), changes.initialRotation.value_or(initialRotation),
        changes.initialState.value_or(initialState));
}

bool operator==(const SpinWheelConfig &lhs, const SpinWheelConfig &rhs) {
    // A palette or theme whose content changed under the same id counts as equal, so
    // SpinWheelEngine::setConfig stores it without rebuilding the slices. A NaN duration or
    // rotation makes a configuration unequal even to its own copy.
    return lhs.duplicateItems == rhs.duplicateItems && lhs.hideWeights == rhs.hideWeights &&
           lhs.spinDuration == rhs.spinDuration && lhs.allowsDragToSpin == rhs.allowsDragToSpin &&
           lhs.palette.id() == rhs.palette.id() && lhs.theme.id == rhs.theme.id &&
           lhs.initialRotation == rhs.initialRotation && lhs.initialState == rhs.initialState;
}

} // namespace SpinWheel
