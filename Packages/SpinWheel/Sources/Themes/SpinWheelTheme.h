#pragma once

#include "Packages/SpinWheel/Sources/Themes/SliceFill.h"
#include "Packages/SpinWheel/Sources/Themes/SpinWheelBackgroundContext.h"
#include "Packages/SpinWheel/Sources/Themes/SpinWheelButtonContext.h"
#include "Packages/SpinWheel/Sources/Themes/SpinWheelContentContext.h"
#include "Packages/SpinWheel/Sources/Themes/SpinWheelDrawing.h"
#include "Packages/SpinWheel/Sources/Themes/SpinWheelSliceContext.h"

#include <QColor>
#include <functional>
#include <optional>
#include <string>

class QPainter;

namespace SpinWheel {

// The look of a wheel: an identity (configurations compare themes by it alone), the colour a
// host may give the surface around the wheel, the inset of the slices inside the wheel's
// square, and the three drawing builders. The wheel draws nothing itself: the background (which
// does not turn), each slice (drawn into the turning layer) and the spin button (which does not
// turn) come from here. Each builder paints with the painter's origin at the top left of the
// rectangle the piece is laid out in (the wheel's square for the background and the button,
// the 2 × radius square on the centre for a slice). A theme with a slice fill describes each
// slice's flat part (rings and its edge line) and the wheel composes those of all slices at
// once; its slice builder then paints only what goes over them (the title). The theme has no
// equality of its own.
struct SpinWheelTheme {
    using ContentPadding = std::function<double(const SpinWheelContentContext &)>;
    using WheelBackground = std::function<void(QPainter &, const SpinWheelBackgroundContext &,
                                               const SpinWheelEnvironment &)>;
    using Slice = std::function<void(QPainter &, const SpinWheelSliceContext &,
                                     const SpinWheelEnvironment &)>;
    using SliceFillBuilder =
        std::function<SliceFill(const SpinWheelSliceContext &, const SpinWheelEnvironment &)>;
    using SpinButton =
        std::function<void(QPainter &, const SpinWheelButtonContext &,
                           const SpinWheelButtonAppearance &, const SpinWheelEnvironment &)>;

    // A theme that draws nothing: what the wheel's logic needs alone.
    SpinWheelTheme(std::string id, std::optional<QColor> containerColor,
                   ContentPadding contentPadding);
    SpinWheelTheme(std::string id, std::optional<QColor> containerColor,
                   ContentPadding contentPadding, WheelBackground wheelBackground, Slice slice,
                   SpinButton spinButton, SpinWheelButtonBehavior buttonBehavior);

    std::string id;
    // The surface colour in the light scheme, and in the dark one (the light one when unset).
    std::optional<QColor> containerColor;
    std::optional<QColor> darkContainerColor;
    ContentPadding makeContentPadding;
    WheelBackground makeWheelBackground;
    Slice makeSlice;
    SpinButton makeSpinButton;
    SpinWheelButtonBehavior buttonBehavior;
    // The material of the spin button's face; none: the button as painted.
    std::optional<SurfaceMaterialParameters> buttonMaterial;
    // The flat part of each slice; none: the slice builder paints the whole slice. Called on
    // worker threads, for several slices at once.
    SliceFillBuilder makeSliceFill;
    // How far, in points, the background draws above the wheel's square (a pointer standing
    // over the top), for a wheel of this size; the view keeps that room inside itself. None is 0.
    std::function<double(const SpinWheelBackgroundContext &)> makeTopOverhang;

    // The container colour for the scheme; none when the theme has none.
    std::optional<QColor> containerColorFor(bool dark) const {
        return dark && darkContainerColor ? darkContainerColor : containerColor;
    }
    // The inset in points; 0 when the theme gives no padding function.
    double contentPadding(const SpinWheelContentContext &context) const;
    double topOverhang(const SpinWheelBackgroundContext &context) const {
        return makeTopOverhang ? makeTopOverhang(context) : 0;
    }
    // Each draws nothing when the theme has no such builder.
    void wheelBackground(QPainter &painter, const SpinWheelBackgroundContext &context,
                         const SpinWheelEnvironment &environment) const;
    void slice(QPainter &painter, const SpinWheelSliceContext &context,
               const SpinWheelEnvironment &environment) const;
    void spinButton(QPainter &painter, const SpinWheelButtonContext &context,
                    const SpinWheelButtonAppearance &appearance,
                    const SpinWheelEnvironment &environment) const;
};

} // namespace SpinWheel
