/*
 * Builds a wheel theme with a recessed background, coloured bands along the rim, slice titles and
 * a raised knob with a pointer. instrument() hands the painting functions to the theme, along with
 * a slice callback that joins the band and separator from sliceFill() with the label from title().
 * Lengths are mostly fractions of the wheel's shorter side or of the slice radius, so the look
 * scales with the wheel. The functions keep no state: the contexts and the environment supply the
 * sizes, slice states and dark variant.
 */
#include "Packages/SpinWheel/Quick/Bundle/ModuleResources.h"
#include "Packages/SpinWheel/Quick/Themes/EdgeLighting.h"
#include "Packages/SpinWheel/Quick/Themes/SliceTitle.h"
#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "Packages/SpinWheel/Sources/Shapes/Triangle.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace SpinWheel {
namespace {

QColor withOpacity(QColor color, double opacity) {
    // Multiplies the alpha the colour already has: a half-clear colour at 0.4 ends at 0.2.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QPainterPath circle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// A recessed well with a raised face, filling the wheel's square.
void paintBackground(QPainter &painter, const SpinWheelBackgroundContext &context,
                     const SpinWheelEnvironment &environment) {
    const QSizeF size = context.wheelSize;
    const double side = std::min(size.width(), size.height());
    // The circle takes the shorter side but is centred in the whole size: a 400 × 300 wheel gets
    // radius 150 around (200, 150), with a groove of 3.
    EdgeLighting{
        .shape = circle(QPointF(size.width() / 2, size.height() / 2), side / 2),
        .fill = ModuleResources::color("instrument_surface", environment.dark),
        .height = 0,
        .grooveWidth = 0.01 * side,
        .pressed = false,
        .scale = 1,
        .dark = environment.dark,
    }
        .paint(painter);
}

QColor bandColor(const SpinWheelSliceContext &context) {
    switch (context.state) {
    case WheelSliceState::dimmed:
        return withOpacity(context.backgroundColor, 0.4);
    case WheelSliceState::disabled:
        // A disabled slice drops its own colour for black at 204 / 255 = 0.8 opacity.
        return QColor(0, 0, 0, 204);
    case WheelSliceState::normal:
    case WheelSliceState::hilighted:
        break;
    }
    return withOpacity(context.backgroundColor, 0.9);
}

double titleOpacity(WheelSliceState state) {
    switch (state) {
    case WheelSliceState::disabled:
        return 0.2;
    case WheelSliceState::dimmed:
        return 0.4;
    case WheelSliceState::normal:
    case WheelSliceState::hilighted:
        break;
    }
    return 0.8;
}

// The rim band and the line along the start edge; the wedge itself is clear.
SliceFill sliceFill(const SpinWheelSliceContext &context, const SpinWheelEnvironment &environment) {
    const double r = context.radius;
    // A radius of 200 gives a band of 8. The limits take over below about 75 and above 300: radius
    // 50 gives 2, raised to 3, and radius 400 gives 16, cut to 12.
    const double band = std::clamp(std::round(r / 25), 3.0, 12.0);
    return SliceFill{
        .rings = {{r - band, r, bandColor(context)}},
        .separator = {0.5, ModuleResources::color("instrument_slice_line", environment.dark), r},
        .label = std::nullopt,
    };
}

std::optional<SliceLabel> title(const SpinWheelSliceContext &context,
                                const SpinWheelEnvironment &environment, int textThreshold) {
    const double r = context.radius;
    if (context.sliceCount < textThreshold) {
        const double padding = std::ceil(r / 14);
        return SliceTitle{
            .text = context.title,
            .color =
                withOpacity(ModuleResources::color("instrument_primary_text", environment.dark),
                            titleOpacity(context.state)),
            .fontSize = std::ceil(r / 12),
            .radius = r,
            .padding = padding,
            .maxWidth = 0.66 * r - padding,
            .maxHeight = 0.66 * r * std::tan(std::min(context.span, std::numbers::pi / 4) / 2),
            .midAngle = (context.startAngle + context.endAngle) / 2,
        }
            .label(environment.devicePixelRatio);
    }
    return std::nullopt;
}

// A raised knob with a pointer triangle near its top; it sinks and shrinks a little while held.
void paintSpinButton(QPainter &painter, const SpinWheelButtonContext &context,
                     const SpinWheelButtonAppearance &appearance,
                     const SpinWheelEnvironment &environment) {
    const double s = std::min(context.wheelSize.width(), context.wheelSize.height());
    const double d = 0.28 * s;
    const double g = 0.01 * s;
    const QPointF centre(context.wheelSize.width() / 2, context.wheelSize.height() / 2);
    const QColor surface = ModuleResources::color("instrument_surface", environment.dark);
    // The lighting follows the cap down and up: how far the press has gone, from the scale
    // (1 at rest, the pressed scale when down), cross-fades the raised and the sunken looks.
    constexpr double pressedScale = 0.97;
    // A scale of 0.985 gives 0.015 / 0.03 = 0.5, half pressed; the clamp absorbs any scale outside
    // 0.97 to 1.
    const double pressed = std::clamp((1 - appearance.scale) / (1 - pressedScale), 0.0, 1.0);
    const auto paintKnob = [&](bool down) {
        const EdgeLighting knob{
            .shape = circle(centre, d / 2),
            .fill = surface,
            .height = 4,
            .grooveWidth = g,
            .pressed = down,
            .scale = appearance.scale,
            .dark = environment.dark,
        };
        knob.paint(painter);
        // The moulded surface: without a surface effect the layers are drawn once more inside
        // the groove, unchanged.
        painter.save();
        // The clip must end with this save and restore, or the next look would lose its groove.
        painter.setClipPath(circle(centre, d / 2 - g), Qt::IntersectClip);
        knob.paint(painter);
        painter.restore();
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintKnob(false);
    // The sunken knob goes over the raised one. The inner save and restore keeps its opacity from
    // reaching the pointer.
    if (pressed > 0) {
        painter.save();
        painter.setOpacity(pressed);
        paintKnob(true);
        painter.restore();
    }

    // The pointer, scaled with the cap.
    painter.translate(centre);
    // Moving the centre to the origin and back keeps it fixed while scaling. The knob already
    // received its scale through EdgeLighting, so this transform must come after it.
    painter.scale(appearance.scale, appearance.scale);
    painter.translate(-centre);
    // On a 300 wheel d is 84 and g is 3, so the pointer is 12.6 wide and 10.08 tall, with its top
    // 9.72 below the knob's edge.
    const QRectF pointer(centre.x() - 0.075 * d, centre.y() - d / 2 + 0.08 * d + g, 0.15 * d,
                         0.12 * d);
    const QPainterPath triangle = Triangle{}.path(pointer);
    painter.fillPath(triangle, ModuleResources::color("instrument_accent", environment.dark));
    // Its inner shadow: a dark edge along the top.
    painter.setClipPath(triangle);
    // Taking away a copy shifted down leaves a thin strip along the upper edges. The shift is at
    // least 0.5, so the strip does not vanish on small knobs.
    painter.fillPath(triangle.subtracted(triangle.translated(0, std::max(0.006 * d, 0.5))),
                     QColor(0, 0, 0, 87));
    painter.restore();
}

} // namespace

SpinWheelTheme SpinWheelThemes::instrument() {
    SpinWheelButtonBehavior behavior;
    // The diameter and pressed scale must agree with the numbers in paintSpinButton(), which
    // repeats them: a held scale of 0.985 here would leave the sunken look at half opacity.
    behavior.diameter = 0.28;
    behavior.pressedScale = 0.97;
    behavior.press = WheelAnimation{AnimationCurve::easeOut(), 0.12};
    behavior.release = WheelAnimation{AnimationCurve::easeOut(), 0.12};
    SpinWheelTheme theme(
        "instrument", ModuleResources::color("instrument_surface", false),
        [](const SpinWheelContentContext &context) { return context.wheelSize.width() * 0.01; },
        paintBackground, nullptr, paintSpinButton, behavior);
    theme.darkContainerColor = ModuleResources::color("instrument_surface", true);
    theme.buttonMaterial =
        SurfaceMaterialParameters{"injectionPlastic", 2.5, 0.24, 0.36, 0.11, 0.008};
    theme.makeSliceFill = [](const SpinWheelSliceContext &context,
                             const SpinWheelEnvironment &environment) {
        SliceFill fill = sliceFill(context, environment);
        // sliceFill() leaves the label empty, so it is filled in here; 719 slices still get
        // titles, 720 do not.
        fill.label = title(context, environment, 720);
        return fill;
    };
    return theme;
}

} // namespace SpinWheel
