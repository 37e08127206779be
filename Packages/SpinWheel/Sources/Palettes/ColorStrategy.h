#pragma once

#include "Packages/SpinWheel/Sources/Palettes/WheelSliceState.h"

#include <QColor>

namespace SpinWheel {

// Picks one colour of a slice from its position among `count` positions and its state.
class ColorStrategy {
public:
    ColorStrategy() = default;
    ColorStrategy(const ColorStrategy &) = default;
    ColorStrategy &operator=(const ColorStrategy &) = default;
    virtual ~ColorStrategy();

    virtual QColor color(int position, int count, WheelSliceState state) const = 0;
};

} // namespace SpinWheel
