#pragma once

#include "Packages/SpinWheel/Sources/Palettes/ColorStrategy.h"

namespace SpinWheel {

// White text that fades with the slice: 20 % on a disabled slice, 50 % on a dimmed one, full
// on a normal or highlighted one. Position and count do not matter.
class DefaultTextColorStrategy final : public ColorStrategy {
public:
    DefaultTextColorStrategy() = default;

    QColor color(int position, int count, WheelSliceState state) const override;
};

} // namespace SpinWheel
