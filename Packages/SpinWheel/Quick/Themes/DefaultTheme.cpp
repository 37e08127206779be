/*
 * Draws a wheel as a disc with a soft shadow under an arrow image that changes while held, and
 * packs this into a theme value. The two paint functions work straight on a QPainter and restore
 * its state; slices are only described, through DefaultWheelSlice, with the slice counts at which
 * their details drop out.
 */
#include "Packages/SpinWheel/Quick/Bundle/ModuleResources.h"
#include "Packages/SpinWheel/Quick/Themes/DefaultWheelSlice.h"
#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "Platform/Appearance/SystemColor.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace SpinWheel::SpinWheelThemes {
namespace {

using Platform::Appearance::ColorScheme;
using Platform::Appearance::SystemColor;

QColor secondaryBackground(const SpinWheelEnvironment &environment) {
    return Platform::Appearance::systemColor(SystemColor::secondarySystemBackground,
                                             environment.dark ? ColorScheme::dark
                                                              : ColorScheme::light);
}

// A disc in the secondary background colour with a soft black shadow all round.
void paintBackground(QPainter &painter, const SpinWheelBackgroundContext &context,
                     const SpinWheelEnvironment &environment) {
    const double w = context.wheelSize.width();
    const double radius = std::min(w, context.wheelSize.height()) / 2;
    const QPointF centre(w / 2, context.wheelSize.height() / 2);
    const double blur = w * 0.015;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QRadialGradient shadow(centre, radius + blur);
    // For a wheel of 400 the blur is 6, so the stop is 194 / 206, about 0.94. The shadow begins to
    // fade just under the disc's edge and ends 6 beyond it, so the disc must be painted after it.
    // The floor at zero covers a very flat wheel, where the blur exceeds the radius.
    const double inner = std::max(0.0, (radius - blur) / (radius + blur));
    shadow.setColorAt(inner, QColor(0, 0, 0, 51));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setBrush(shadow);
    painter.drawEllipse(centre, radius + blur, radius + blur);
    painter.setBrush(secondaryBackground(environment));
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

// The arrow image, swapped while held and scaled about its centre, in a square a third of the
// wheel wide.
void paintSpinButton(QPainter &painter, const SpinWheelButtonContext &context,
                     const SpinWheelButtonAppearance &appearance, const SpinWheelEnvironment &) {
    const QSizeF frame(context.wheelSize.width() * 0.33, context.wheelSize.height() * 0.33);
    const double side = std::min(frame.width(), frame.height()) * appearance.scale;
    // A wheel without size or a scale of zero would ask for an empty image.
    if (side <= 0)
        return;
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The image is requested in device pixels: 132 scaled by 1.1 is 145.2, which at a ratio of 2
    // rounds up to 291.
    const int pixels = static_cast<int>(std::ceil(side * ratio));
    QImage arrow = ModuleResources::image(appearance.isPressed ? "default_wheel_arrow_pressed"
                                                               : "default_wheel_arrow",
                                          QSize(pixels, pixels));
    arrow.setDevicePixelRatio(ratio);
    const QPointF centre(context.wheelSize.width() / 2, context.wheelSize.height() / 2);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), arrow);
    painter.restore();
}

} // namespace

SpinWheelTheme defaultTheme() {
    SpinWheelButtonBehavior behavior;
    // Matches the fraction of the wheel that paintSpinButton draws the arrow in.
    behavior.diameter = 0.33;
    behavior.pressedScale = 1.1;
    behavior.press = WheelAnimation::pressGrow(1);
    behavior.release = WheelAnimation::pressRelease();
    behavior.actsOnReleaseOutside = true;
    behavior.passesHoldDuration = true;
    SpinWheelTheme theme(
        "default", std::nullopt,
        [](const SpinWheelContentContext &context) {
            return std::ceil(context.wheelSize.width() / 45);
        },
        paintBackground, nullptr, paintSpinButton, behavior);
    theme.makeSliceFill = [](const SpinWheelSliceContext &context,
                             const SpinWheelEnvironment &environment) {
        // In order, the limits are for shadow, outline and title: 200 slices keep outline and
        // title, 400 only the title, and 720 just the coloured wedge with its veil.
        return DefaultWheelSlice{context, 120, 360, 720}.fill(environment);
    };
    return theme;
}

} // namespace SpinWheel::SpinWheelThemes
