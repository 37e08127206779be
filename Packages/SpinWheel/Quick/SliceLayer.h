#pragma once

#include "Packages/SpinWheel/Sources/Models/WheelSlice.h"
#include "Packages/SpinWheel/Sources/Themes/SpinWheelTheme.h"

#include <QImage>
#include <vector>

namespace SpinWheel {

// The turning layer of a wheel: every slice drawn by the theme into one image of the wheel's
// square, at rest (rotation 0). The wheel draws it once per change of slices, size, scheme or
// theme and turns the finished image while spinning, so a frame costs one transformed image.
// `wheelWidth` is in points; the image has `devicePixelRatio` pixels per point.
QImage paintSliceLayer(const std::vector<WheelSlice> &slices, const SpinWheelTheme &theme,
                       double wheelWidth, double devicePixelRatio,
                       const SpinWheelEnvironment &environment);

} // namespace SpinWheel
