/*
 * Stores a theme's look as callables and forwards the wheel's requests to them. Calling an empty
 * std::function throws std::bad_function_call, so each forwarder tests its callable first and
 * falls back to zero padding or to painting nothing. The forwarders keep no state of their own
 * between calls.
 */
#include "Packages/SpinWheel/Sources/Themes/SpinWheelTheme.h"

#include <utility>

namespace SpinWheel {

// Leaves the drawing builders empty, so the painting methods return without touching the painter.
SpinWheelTheme::SpinWheelTheme(std::string themeID, std::optional<QColor> color,
                               ContentPadding contentPadding)
    : id(std::move(themeID))
    , containerColor(std::move(color))
    , makeContentPadding(std::move(contentPadding)) {}

// The dark container colour, button material, slice fill and top overhang are not parameters here;
// they stay empty until assigned on the constructed theme.
SpinWheelTheme::SpinWheelTheme(std::string themeID, std::optional<QColor> color,
                               ContentPadding contentPadding, WheelBackground wheelBackground,
                               Slice sliceBuilder, SpinButton spinButtonBuilder,
                               SpinWheelButtonBehavior behavior)
    : id(std::move(themeID))
    , containerColor(std::move(color))
    , makeContentPadding(std::move(contentPadding))
    , makeWheelBackground(std::move(wheelBackground))
    , makeSlice(std::move(sliceBuilder))
    , makeSpinButton(std::move(spinButtonBuilder))
    , buttonBehavior(behavior) {}

double SpinWheelTheme::contentPadding(const SpinWheelContentContext &context) const {
    return makeContentPadding ? makeContentPadding(context) : 0;
}

void SpinWheelTheme::wheelBackground(QPainter &painter, const SpinWheelBackgroundContext &context,
                                     const SpinWheelEnvironment &environment) const {
    if (makeWheelBackground)
        makeWheelBackground(painter, context, environment);
}

void SpinWheelTheme::slice(QPainter &painter, const SpinWheelSliceContext &context,
                           const SpinWheelEnvironment &environment) const {
    if (makeSlice)
        makeSlice(painter, context, environment);
}

void SpinWheelTheme::spinButton(QPainter &painter, const SpinWheelButtonContext &context,
                                const SpinWheelButtonAppearance &appearance,
                                const SpinWheelEnvironment &environment) const {
    if (makeSpinButton)
        makeSpinButton(painter, context, appearance, environment);
}

} // namespace SpinWheel
