/*
 * Turns the caller's items into the slices drawn on the wheel and finds the slice at an angle.
 * Null items are dropped first; then wheelListOf either keeps the positively weighted items or
 * repeats the list, depending on the weights and the configuration. buildSlices lays the resulting
 * entries end to end from angle 0, giving each its state, colours and span. wheelList exposes the
 * same entries, so its indices match those of the slices built from the same input.
 */
#include "Packages/SpinWheel/Sources/Slices/WheelSliceBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>

namespace SpinWheel::WheelSliceBuilder {
namespace {

constexpr double fullTurn = 2 * std::numbers::pi;

SpinWheelItems withoutNulls(const SpinWheelItems &items) {
    SpinWheelItems result;
    result.reserve(items.size());
    std::copy_if(items.begin(), items.end(), std::back_inserter(result),
                 [](const SpinWheelItemPtr &item) { return item != nullptr; });
    return result;
}

// The list before null items are dropped; `items` holds none.
SpinWheelItems wheelListOf(const SpinWheelItems &items, const SpinWheelConfig &config) {
    // When weights count, duplicateItems has no effect, because this branch returns before the
    // repetition.
    const bool weightedAndShown = weightsInUse(items) && !config.hideWeights;
    if (weightedAndShown) {
        SpinWheelItems result;
        std::copy_if(items.begin(), items.end(), std::back_inserter(result),
                     [](const SpinWheelItemPtr &item) { return item->weight() > 0.0f; });
        return result;
    }
    SpinWheelItems result = items;
    if (config.duplicateItems) {
        // Appends whole rounds of the original list until the size passes repeatUpTo: with a limit
        // of 10, three items would grow to 6, 9 and 12. The empty check prevents an endless loop,
        // as appending nothing never reaches the limit.
        while (!result.empty() && result.size() <= repeatUpTo)
            result.insert(result.end(), items.begin(), items.end());
    }
    return result;
}

WheelSliceState sliceState(const SpinWheelItem &item, const SpinWheelState &wheelState) {
    if (wheelState.isSelected()) {
        // Matched by id, so every repetition of the landed item is highlighted, even if the item
        // is disabled.
        if (item.id() == wheelState.itemID())
            return WheelSliceState::hilighted;
        return item.enabled() ? WheelSliceState::dimmed : WheelSliceState::disabled;
    }
    return item.enabled() ? WheelSliceState::normal : WheelSliceState::disabled;
}

} // namespace

bool weightsInUse(const SpinWheelItems &items) {
    return std::any_of(items.begin(), items.end(),
                       [](const SpinWheelItemPtr &item) { return item && item->weight() != 1.0f; });
}

SpinWheelItems wheelList(const SpinWheelItems &items, const SpinWheelConfig &config) {
    return wheelListOf(withoutNulls(items), config);
}

bool hasEligibleItem(const SpinWheelItems &wheelList) {
    return std::any_of(wheelList.begin(), wheelList.end(), [](const SpinWheelItemPtr &item) {
        return item && item->enabled() && item->weight() > 0.0f;
    });
}

std::vector<WheelSlice> buildSlices(const SpinWheelItems &items, const SpinWheelConfig &config,
                                    const SpinWheelState &wheelState) {
    const SpinWheelItems given = withoutNulls(items);
    const SpinWheelItems entries = wheelListOf(given, config);
    if (entries.empty())
        return {};

    // Single precision, as the draw weighs the same entries.
    float total = 0.0f;
    for (const SpinWheelItemPtr &entry : entries)
        total += entry->weight();
    const auto count = static_cast<int>(entries.size());
    // Never 0 here: entries is not empty and comes from given, so the remainder below is defined.
    const auto itemCount = static_cast<int>(given.size());

    std::vector<WheelSlice> slices;
    slices.reserve(entries.size());
    double start = 0;
    for (int i = 0; i < count; ++i) {
        const SpinWheelItemPtr &item = entries[static_cast<std::size_t>(i)];
        const WheelSliceState state = sliceState(*item, wheelState);
        // Every repetition of an item takes the colours of the item's own position.
        const int colorIndex = i % itemCount;
        // Weights 1 and 3 give a quarter and three quarters of the turn. The division never meets
        // a zero total: with weights shown, the entries are either all above 0 or all exactly 1.
        const double span = config.hideWeights
                                ? fullTurn / count
                                : static_cast<double>(item->weight() / total) * fullTurn;

        WheelSlice slice;
        // The index keeps ids distinct when an item is repeated.
        slice.id = item->id() + "_" + std::to_string(i);
        slice.title = item->title();
        slice.titleColor = config.palette.colorForText(colorIndex, itemCount, state);
        const std::optional<QColor> ownColor = item->customColor();
        // An item's own colour wins over the palette in every state; only the veil then still
        // follows the state.
        slice.backgroundColor =
            ownColor ? *ownColor : config.palette.colorForSlice(colorIndex, itemCount, state);
        slice.state = state;
        slice.dimmingOpacity = dimmingOpacity(state);
        slice.startAngle = start;
        slice.endAngle = start + span;
        slice.item = item;
        // Starting the next slice at this exact value leaves no gap or overlap between neighbours.
        start = slice.endAngle;
        slices.push_back(std::move(slice));
    }
    return slices;
}

std::optional<std::size_t> sliceIndexAt(const std::vector<WheelSlice> &slices, double angle) {
    // fmod keeps the sign of the angle, so −π/2 stays negative and the line below lifts it to
    // 3π/2.
    double a = std::fmod(angle, fullTurn);
    if (a < 0)
        a += fullTurn;
    for (std::size_t i = 0; i < slices.size(); ++i) {
        // The end is excluded, so an angle on a shared boundary belongs to the later slice.
        if (slices[i].startAngle <= a && a < slices[i].endAngle)
            return i;
    }
    return std::nullopt;
}

} // namespace SpinWheel::WheelSliceBuilder
