/*
 * Paints a shape as a raised or pressed cap sitting in a well, using nested fills and imitated
 * soft shadows. The light and shadow strengths are derived from the height first; then painting
 * goes from back to front: well, groove, the cap's shadow, the cap and the shading inside it. The
 * cap is built from the well's own shape, shrunk by the path helpers.
 */
#include "Packages/SpinWheel/Quick/Themes/EdgeLighting.h"

#include "Packages/SpinWheel/Quick/Bundle/ModuleResources.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace SpinWheel {
namespace {

QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

// A shadow cast inside `shape` from its top edge: the outside of the shape moved down by
// `offset`, softened over `radius` with a few fainter steps, clipped to the shape.
void innerShadow(QPainter &painter, const QPainterPath &shape, QColor color, double opacity,
                 double radius, double offset) {
    if (opacity <= 0)
        return;
    painter.save();
    painter.setClipPath(shape, Qt::IntersectClip);
    QPainterPath outside;
    outside.addRect(shape.boundingRect().adjusted(-50, -50, 50, 50));
    constexpr int steps = 3;
    for (int step = 0; step < steps; ++step) {
        // Each pass shrinks the cut-out a little more, so the shade reaches further in while its
        // layers pile up at the edge. Three layers of a third each come to about 0.70 where they
        // overlap, not 1.
        const double spread = radius * step / steps;
        const QRectF bounds = shape.boundingRect();
        QTransform shrink;
        const QPointF centre = bounds.center();
        const double factor =
            bounds.width() > 0 ? std::max(0.0, (bounds.width() - 2 * spread) / bounds.width()) : 1;
        shrink.translate(centre.x(), centre.y() + offset);
        shrink.scale(factor, factor);
        shrink.translate(-centre.x(), -centre.y());
        painter.fillPath(outside.subtracted(shrink.map(shape)),
                         withOpacity(color, opacity / steps));
    }
    painter.restore();
}

// A shadow cast below `shape` onto what lies behind it.
void dropShadow(QPainter &painter, const QPainterPath &shape, QColor color, double opacity,
                double radius, double offset) {
    if (opacity <= 0)
        return;
    const QPainterPath moved = shape.translated(0, offset);
    painter.fillPath(moved, withOpacity(color, opacity * 0.6));
    // The pen straddles the outline, so doubling the radius makes the faint edge reach one radius
    // outwards. The shape itself has to be painted afterwards to cover the middle.
    painter.strokePath(moved, QPen(withOpacity(color, opacity * 0.3), radius * 2));
}

QPainterPath scaled(const QPainterPath &path, double factor) {
    const QPointF centre = path.boundingRect().center();
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.scale(factor, factor);
    transform.translate(-centre.x(), -centre.y());
    return transform.map(path);
}

QPainterPath inset(const QPainterPath &path, double by) {
    const QRectF bounds = path.boundingRect();
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return path;
    // The shapes are circles and capsules: shrinking about the centre by the inset on each side
    // keeps the inset even along the short side.
    const double factor = std::max(0.0, (std::min(bounds.width(), bounds.height()) - 2 * by) /
                                            std::min(bounds.width(), bounds.height()));
    // A capsule of 60 by 20 inset by 2 scales by 56 / 60 and 16 / 20 to 56 by 16. Too large an
    // inset collapses the path to zero size rather than turning it over.
    const double sx = std::max(0.0, (bounds.width() - 2 * by) / bounds.width());
    const double sy = std::max(0.0, (bounds.height() - 2 * by) / bounds.height());
    QTransform transform;
    transform.translate(bounds.center().x(), bounds.center().y());
    transform.scale(bounds.width() > bounds.height() ? sx : factor,
                    bounds.height() >= bounds.width() ? sy : factor);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform.map(path);
}

} // namespace

double edgeLightingOpacity(double depth, double strength) {
    const double s = std::isnan(strength) ? 0 : std::clamp(strength, 0.0, 1.0);
    // Dividing by the limited depth can give more than 1: depth 2 yields 0.48 / 0.35, about 1.37,
    // so the result needs a clamp before it serves as alpha. NaN counts as no strength or as the
    // smallest depth.
    const double k = std::isnan(depth) ? 0.35 : std::clamp(std::abs(depth) * 0.125, 0.35, 1.0);
    return s * 0.48 / k;
}

void EdgeLighting::paint(QPainter &painter) const {
    const QColor highlight = ModuleResources::color("edge_lighting_highlight", dark);
    const QColor shadow = ModuleResources::color("edge_lighting_shadow", dark);
    const QColor groove = ModuleResources::color("edge_lighting_groove_shade", dark);

    const double e = pressed ? -height : height;
    // A height of 4 gives depth 12 when raised and 4 when pressed. Pressing by exactly 8 gives
    // depth 0, where the cap has neither shadow nor highlight; beyond that the shadow falls inside
    // the cap instead of below it.
    const double depth = e + 8;
    // Raised, the highlight has full strength; pressed by 4 it drops to a quarter, and from 8 on
    // it is gone.
    const double t = e >= 0 ? 1 : std::pow(1 - std::min(std::abs(height) / 8, 1.0), 2);
    const double c = std::clamp(std::abs(depth) / 8, 0.35, 1.0);
    // c is the same limited depth that edgeLightingOpacity divides by, so the two cancel and leave
    // 0.48 * t.
    const double highlightOpacity = std::clamp(edgeLightingOpacity(depth, t) * c, 0.0, 1.0);
    const double highlightRadius = 0.4 * t;
    const double highlightOffset = 2.64 * t;
    const double k0 = depth > 0 ? 0.35 : 0.4;
    const double k1 = depth > 0 ? 0.35 : 0.55;
    const double strength = std::min(std::min(std::abs(depth) / 8, 1.25) * k0 + k1, 1.0);
    const double shadowOpacity = std::clamp(strength * c, 0.0, 1.0);
    const double shadowRadius = std::clamp(0.18 * std::abs(depth), 0.6, 2.6);
    const double shadowOffset = 0.33 * std::abs(depth);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Well, with the highlight lip that shows where the cap is down.
    dropShadow(painter, shape, highlight, e > 0 ? 0 : edgeLightingOpacity(8, 1), 0.4, 2.64);
    painter.fillPath(shape, fill);
    innerShadow(painter, shape, shadow, 1, 1.44, 2.64);
    // Groove.
    painter.fillPath(shape, groove);
    // Cap.
    const QPainterPath cap = scaled(inset(shape, std::max(grooveWidth, 1.0)), std::max(scale, 0.0));
    // Level or pressed, the cap's shadow must stay inside the well; raised, it may fall past the
    // edge.
    if (e <= 0)
        painter.setClipPath(shape, Qt::IntersectClip);
    if (depth > 0)
        dropShadow(painter, cap, shadow, shadowOpacity, shadowRadius, shadowOffset);
    else if (depth < 0)
        dropShadow(painter, cap, highlight, highlightOpacity, highlightRadius, highlightOffset);
    painter.fillPath(cap, fill);
    if (depth > 0)
        innerShadow(painter, cap, highlight, highlightOpacity, highlightRadius, highlightOffset);
    else if (depth < 0)
        innerShadow(painter, cap, shadow, shadowOpacity, shadowRadius, shadowOffset);
    painter.restore();
}

} // namespace SpinWheel
