/*
 * Draws a wheel as a plain disc with faint neutral slices and an engraved play button, and packs
 * the drawing into a theme value. Disc and button are painted straight onto a QPainter, while a
 * slice is only described: sliceFill and title produce the parts of a SliceFill. Both read the
 * same table of strengths by state. The dot above the disc and the overhang the theme reports
 * share two size helpers and must stay in step.
 */
#include "Packages/SpinWheel/Quick/Bundle/ModuleResources.h"
#include "Packages/SpinWheel/Quick/Themes/SliceTitle.h"
#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "Platform/Appearance/SystemSymbols.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace SpinWheel {
namespace {

QColor gray(double white, double opacity) {
    QColor color = QColor::fromRgbF(static_cast<float>(white), static_cast<float>(white),
                                    static_cast<float>(white));
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

QColor withOpacity(QColor color, double opacity) {
    // Multiplying keeps a translucent slice colour translucent: alpha 0.5 at opacity 0.6 gives
    // 0.3.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

double dotDiameter(double side) {
    return std::clamp(0.017 * side, 4.0, 8.0);
}

// Between the dot and the disc.
double dotGap(double side) {
    return std::clamp(0.0125 * side, 4.0, 8.0);
}

// The thin border just inside a circle's edge shared by the disc and the button.
void paintRim(QPainter &painter, QPointF centre, double radius, bool dark) {
    constexpr double width = 0.75;
    painter.setBrush(Qt::NoBrush);
    QPen pen(gray(0, dark ? 0.5 : 0.2), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    // The stroke is centred on its path, so pulling the radius in by half the width puts the outer
    // edge exactly on the circle. The pen and the empty brush stay set on the painter afterwards.
    painter.drawEllipse(centre, radius - width / 2, radius - width / 2);
}

void paintBackground(QPainter &painter, const SpinWheelBackgroundContext &context,
                     const SpinWheelEnvironment &environment) {
    const bool dark = environment.dark;
    const QSizeF size = context.wheelSize;
    const double side = std::min(size.width(), size.height());
    const QPointF centre(size.width() / 2, size.height() / 2);
    const double radius = side / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark ? QColor::fromRgbF(0.055f, 0.058f, 0.065f)
                          : QColor::fromRgbF(0.97f, 0.97f, 0.96f));
    painter.drawEllipse(centre, radius, radius);

    // The sheen runs corner to corner: white at the top left, clear in the middle, black at the
    // bottom right, laid over the same disc.
    QLinearGradient sheen(QPointF(0, 0), QPointF(size.width(), size.height()));
    sheen.setColorAt(0, gray(1, dark ? 0.08 : 0.5));
    sheen.setColorAt(0.5, gray(1, 0));
    sheen.setColorAt(1, gray(0, dark ? 0.36 : 0.1));
    painter.setBrush(sheen);
    painter.drawEllipse(centre, radius, radius);
    paintRim(painter, centre, radius, dark);

    // The indicator dot stands above the disc's top, outside the wheel's square: the host leaves
    // room for it.
    const double d = dotDiameter(side);
    const double gap = dotGap(side);
    const QRectF dot(centre.x() - d / 2, centre.y() - radius - gap - d, d, d);
    // The gradient starts at the dot's bottom and its radius is the full diameter, so the last
    // stop falls at the top.
    QRadialGradient fill(QPointF(dot.center().x(), dot.bottom()), d);
    fill.setColorAt(0, dark ? gray(1, 0.72) : gray(0, 0.42));
    fill.setColorAt(1, dark ? gray(1, 0.42) : gray(0, 0.72));
    // paintRim left its pen set, which would otherwise outline the fill.
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(dot);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(gray(0, dark ? 0.35 : 0.45), 0.5));
    painter.drawEllipse(dot.adjusted(0.25, 0.25, -0.25, -0.25));
    painter.restore();
}

struct StateValues {
    double tintLight, tintDark, band, title;
};

StateValues stateValues(WheelSliceState state) {
    switch (state) {
    case WheelSliceState::disabled:
        return {0.14, 0.36, 0.12, 0.32};
    case WheelSliceState::dimmed:
        return {0.07, 0.18, 0.3, 0.52};
    case WheelSliceState::hilighted:
        return {0, 0, 1.0, 0.72};
    case WheelSliceState::normal:
        break;
    }
    // Normal differs from hilighted only in a fainter band, 0.6 against 1; neither has a tint.
    return {0, 0, 0.6, 0.72};
}

// A tint by state, the rim band and the line along the start edge.
SliceFill sliceFill(const SpinWheelSliceContext &context, const SpinWheelEnvironment &environment) {
    const bool dark = environment.dark;
    const double r = context.radius;
    const StateValues values = stateValues(context.state);
    SliceFill fill;
    // A zero tint adds no ring, so inside the band such slices let the disc show through.
    if (const double tint = dark ? values.tintDark : values.tintLight; tint > 0)
        fill.rings.push_back({0, r, gray(0, tint)});
    // A radius of 200 rounds to 1 and is raised to 2; 420 gives 3, a ring from 417 to 420.
    const double band = std::clamp(std::round(r / 140), 2.0, 4.0);
    fill.rings.push_back({r - band, r, withOpacity(context.backgroundColor, values.band)});
    fill.separator = {0.5, gray(dark ? 1 : 0, 0.08), r};
    return fill;
}

std::optional<SliceLabel> title(const SpinWheelSliceContext &context,
                                const SpinWheelEnvironment &environment, int textThreshold) {
    const bool dark = environment.dark;
    const double r = context.radius;
    const StateValues values = stateValues(context.state);
    // From the threshold on there is no label. Below it, the span is capped at an eighth of a
    // turn, because the tangent of half the span blows up towards a half turn and drops to zero at
    // a full one. A radius of 210 at that cap gives font size 18, padding 15, width 123.6 and
    // height about 57.
    if (context.sliceCount < textThreshold) {
        const double padding = std::ceil(r / 14);
        return SliceTitle{
            .text = context.title,
            .color = gray(dark ? 1 : 0, values.title),
            .fontSize = std::ceil(r / 12),
            .radius = r,
            .padding = padding,
            .maxWidth = 0.66 * r - padding,
            .maxHeight = 0.66 * r * std::tan(std::min(context.span, std::numbers::pi / 4) / 2),
            .midAngle = (context.startAngle + context.endAngle) / 2,
            .weight = QFont::Medium,
            .rounded = true,
        }
            .label(environment.devicePixelRatio);
    }
    return std::nullopt;
}

// A round aluminium button with an engraved play symbol; it looks the same while held.
void paintSpinButton(QPainter &painter, const SpinWheelButtonContext &context,
                     const SpinWheelButtonAppearance &, const SpinWheelEnvironment &environment) {
    const bool dark = environment.dark;
    const double s = std::min(context.wheelSize.width(), context.wheelSize.height());
    const QPointF centre(context.wheelSize.width() / 2, context.wheelSize.height() / 2);
    // The fraction is the diameter that alloy() also gives the button behaviour; change both
    // together.
    const double radius = 0.29 * s / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ModuleResources::color("alloy_aluminum", dark));
    painter.drawEllipse(centre, radius, radius);
    // Centred on the button's bottom edge with the diameter as radius, so light rises from below
    // and darkness gathers at the top.
    QRadialGradient shading(QPointF(centre.x(), centre.y() + radius), 0.29 * s);
    shading.setColorAt(0, gray(1, 0.26));
    shading.setColorAt(0.46, gray(1, 0));
    shading.setColorAt(1, gray(0, dark ? 0.46 : 0.3));
    painter.setBrush(shading);
    painter.drawEllipse(centre, radius, radius);
    paintRim(painter, centre, radius, dark);

    QFont font(Platform::Appearance::SystemSymbols::fontFamily());
    // The icon font draws a glyph inside a padded square em; a quarter more matches the
    // symbol's optical size.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(0.052 * s * 1.25))));
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QString glyph = Platform::Appearance::SystemSymbols::glyph(QStringLiteral("play.fill"));
    const QRectF frame(centre.x() - radius + 0.004 * s, centre.y() - radius, 2 * radius,
                       2 * radius);
    // Engraved: the symbol, with a dark inner shadow along the top inside the glyph.
    const double offset = std::max(0.0015 * s, 0.5);
    QPainterPath engraving;
    const QFontMetricsF metrics(font);
    const QRectF bounds = metrics.tightBoundingRect(glyph);
    // addText places the baseline origin, so subtracting the centre of the tight bounds centres
    // the ink itself rather than its advance box.
    engraving.addText(frame.center() - bounds.center(), font, glyph);
    painter.setPen(Qt::NoPen);
    painter.fillPath(engraving, dark ? gray(1, 0.74) : gray(0, 0.66));
    // The clip confines the shadow to the glyph. Cutting the glyph, moved down by the offset, out
    // of a larger rectangle leaves only a sliver along its upper edges inside that clip.
    painter.setClipPath(engraving, Qt::IntersectClip);
    QPainterPath outside;
    outside.addRect(engraving.boundingRect().adjusted(-4, -4, 4, 4));
    painter.fillPath(outside.subtracted(engraving.translated(0, offset)),
                     gray(0, dark ? 0.5 : 0.38));
    painter.restore();
}

} // namespace

SpinWheelTheme SpinWheelThemes::alloy() {
    SpinWheelButtonBehavior behavior;
    behavior.diameter = 0.29;
    SpinWheelTheme theme(
        "alloy", ModuleResources::color("alloy_aluminum", false),
        [](const SpinWheelContentContext &) { return 0.0; }, paintBackground, nullptr,
        paintSpinButton, behavior);
    theme.darkContainerColor = ModuleResources::color("alloy_aluminum", true);
    theme.buttonMaterial = SurfaceMaterialParameters{"frostedMetal", 0.2, 0.34, 0.62, 0.2, 0};
    theme.makeSliceFill = [](const SpinWheelSliceContext &context,
                             const SpinWheelEnvironment &environment) {
        SliceFill fill = sliceFill(context, environment);
        fill.label = title(context, environment, 720);
        return fill;
    };
    theme.makeTopOverhang = [](const SpinWheelBackgroundContext &context) {
        const double side = std::min(context.wheelSize.width(), context.wheelSize.height());
        // Same helpers and same side as the painted dot, so the room reported is what the dot
        // takes up: 5.1 + 4 = 9.1 at a side of 300.
        return dotDiameter(side) + dotGap(side);
    };
    return theme;
}

} // namespace SpinWheel
