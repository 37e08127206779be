/*
 * Describes one slice as rings, a separator line and an optional label without painting anything;
 * the slice count decides which of the finer parts are added, and the radius sets their sizes.
 */
#include "Packages/SpinWheel/Quick/Themes/DefaultWheelSlice.h"

#include "Packages/SpinWheel/Quick/Themes/SliceTitle.h"
#include "Packages/SpinWheel/Sources/Models/WheelSlice.h"
#include "Packages/SpinWheel/Sources/Shapes/WheelSliceShape.h"
#include "Platform/Appearance/SystemColor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SpinWheel {

using Platform::Appearance::ColorScheme;
using Platform::Appearance::SystemColor;

double DefaultWheelSlice::separatorWidth(double radius) {
    // A radius of 200 rounds to 3 steps and gives 1.5; below 112.5 the result is 0.5 and from
    // 262.5 on it is 2.
    return std::min(std::max(std::round(radius / 75) * 0.5, 0.5), 2.0);
}

SliceFill DefaultWheelSlice::fill(const SpinWheelEnvironment &environment) const {
    const double r = context.radius;
    const int n = context.sliceCount;
    SliceFill result;
    result.rings.push_back({0, r, context.backgroundColor});
    if (const double veil = dimmingOpacity(context.state); veil > 0) {
        QColor black(0, 0, 0);
        black.setAlphaF(static_cast<float>(veil));
        result.rings.push_back({0, r, black});
    }
    if (n < separatorThreshold) {
        QColor line = Platform::Appearance::systemColor(SystemColor::secondarySystemBackground,
                                                        environment.dark ? ColorScheme::dark
                                                                         : ColorScheme::light);
        const double width = separatorWidth(r);
        line.setAlphaF(0.2f);
        // The outline is centred on the wedge's edge: half of the rim's line lies outside.
        result.rings.push_back({r - width / 2, r + width / 2, line});
        // Each edge is outlined by both slices beside it.
        line.setAlphaF(1 - 0.8f * 0.8f);
        // Two layers at 0.2 let 0.8 * 0.8 = 0.64 through, so a single line at 0.36 looks like
        // both. The rim's ring already holds its own copy of the colour at 0.2.
        result.separator = {width, line, r};
    }
    if (n < textThreshold) {
        // A radius of 200 gives font size 20, padding 10 and width 122. Capping the span at an
        // eighth of a turn keeps the tangent from running away on wheels with few slices, so the
        // height stays within about 0.27 of the radius.
        const double fontSize = std::ceil(r / 10);
        const double padding = std::ceil(r / 20);
        result.label =
            SliceTitle{
                .text = context.title,
                .color = context.titleColor,
                .fontSize = fontSize,
                .radius = r,
                .padding = padding,
                .maxWidth = r * 0.66 - padding,
                .maxHeight =
                    2 * r * 0.33 * std::tan(std::min(context.span, std::numbers::pi / 4) / 2),
                .midAngle = (context.startAngle + context.endAngle) / 2,
                .shadowOpacity = n < shadowThreshold ? 0.4 : 0,
                .shadowRadius = std::ceil(fontSize / 3),
            }
                .label(environment.devicePixelRatio);
    }
    return result;
}

} // namespace SpinWheel
