#pragma once

#include "Packages/SpinWheel/Sources/Models/WheelSlice.h"
#include "Packages/SpinWheel/Sources/Palettes/WheelSliceState.h"

#include <QColor>
#include <string>

namespace SpinWheel {

// What a theme draws one slice from. Angles are screen angles in radians: 0 along the positive
// x axis, growing clockwise on screen (y points down), with the wheel's first slice starting at
// the top (3π/2). The slice is laid out in the square of side 2 × radius on the wheel's centre.
struct SpinWheelSliceContext {
    std::string title;
    QColor titleColor;
    QColor backgroundColor;
    WheelSliceState state = WheelSliceState::normal;
    double startAngle = 0;
    double endAngle = 0; // always startAngle + span
    double span = 0;
    double radius = 0;  // half the wheel's width less the theme's content padding
    int sliceCount = 0; // slices on the wheel, repetitions included

    // The context of `slice` on a wheel of `sliceCount` slices. The wheel's own frame runs
    // counter-clockwise from the top, so a slice [s, e) is drawn from 3π/2 − e to 3π/2 − s;
    // turned clockwise by the wheel's rotation R, the slice holding R sits under the top.
    static SpinWheelSliceContext forSlice(const WheelSlice &slice, double radius, int sliceCount);
};

// The radius of the slices on a wheel `wheelWidth` wide whose theme pads its content by
// `contentPadding` on every side.
double sliceRadius(double wheelWidth, double contentPadding);

} // namespace SpinWheel
