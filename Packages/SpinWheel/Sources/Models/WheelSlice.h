#pragma once

#include "Packages/SpinWheel/Sources/Models/SpinWheelItemList.h"
#include "Packages/SpinWheel/Sources/Palettes/WheelSliceState.h"

#include <QColor>
#include <string>

namespace SpinWheel {

// One drawn slice. Angles are radians in the wheel's own frame: the first slice starts at 0,
// each one starts where the one before it ends, and a slice covers [startAngle, endAngle).
struct WheelSlice {
    std::string id; // the item's id, "_" and the slice's index: unique per slice
    SpinWheelItemPtr item;
    std::string title;
    QColor titleColor;
    QColor backgroundColor;
    WheelSliceState state = WheelSliceState::normal;
    double dimmingOpacity = 0;
    double startAngle = 0;
    double endAngle = 0;

    double span() const { return endAngle - startAngle; }

    // Every field equal: items by their own equality, colours, opacity and angles exactly.
    friend bool operator==(const WheelSlice &lhs, const WheelSlice &rhs);
};

// How dark a veil a slice of this state gets: 0, 0.85, 0.65 and 0 for normal, disabled,
// dimmed and hilighted.
double dimmingOpacity(WheelSliceState state);

} // namespace SpinWheel
