#pragma once

#include "Packages/SpinWheel/Sources/Themes/SliceFill.h"
#include "Packages/SpinWheel/Sources/Themes/SpinWheelDrawing.h"
#include "Packages/SpinWheel/Sources/Themes/SpinWheelSliceContext.h"

namespace SpinWheel {

// The default theme's slice: the coloured wedge, its veil by state, a thin outline and the
// title. Below `shadowThreshold` slices the title casts a shadow, below `separatorThreshold`
// the wedge is outlined, below `textThreshold` the title is drawn at all.
struct DefaultWheelSlice {
    SpinWheelSliceContext context;
    int shadowThreshold = 120;
    int separatorThreshold = 360;
    int textThreshold = 720;

    // The wedge, its veil, its outline (the rim and both edges) and the title.
    SliceFill fill(const SpinWheelEnvironment &environment) const;

    // Outline width for a slice radius: half a point per 75 points of radius, 0.5 to 2.
    static double separatorWidth(double radius);
};

} // namespace SpinWheel
