/*
 * Mirrors a slice from the wheel's counter-clockwise frame into the clockwise screen angles a
 * theme draws with, and works out the slices' radius.
 */
#include "Packages/SpinWheel/Sources/Themes/SpinWheelSliceContext.h"

#include <numbers>

namespace SpinWheel {

SpinWheelSliceContext SpinWheelSliceContext::forSlice(const WheelSlice &slice, double radius,
                                                      int sliceCount) {
    constexpr double top = 1.5 * std::numbers::pi;
    // The mirror swaps the edges, so start stays below end: [0, π/2) becomes π to 3π/2, and [3π/2,
    // 2π) becomes −π/2 to 0.
    return SpinWheelSliceContext{
        .title = slice.title,
        .titleColor = slice.titleColor,
        .backgroundColor = slice.backgroundColor,
        .state = slice.state,
        .startAngle = top - slice.endAngle,
        .endAngle = top - slice.startAngle,
        .span = slice.span(),
        .radius = radius,
        .sliceCount = sliceCount,
    };
}

double sliceRadius(double wheelWidth, double contentPadding) {
    return wheelWidth / 2 - contentPadding;
}

} // namespace SpinWheel
