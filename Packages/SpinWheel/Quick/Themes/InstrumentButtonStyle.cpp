/*
 * Works out the active state, scale, label colour, size and painting of a moulded capsule key from
 * values fixed at construction. scale() builds on isActive(), but paintKey() consults neither. Its
 * caller passes in the press and the scale, so both can take in-between values during an
 * animation.
 */
#include "Packages/SpinWheel/Quick/Themes/InstrumentButtonStyle.h"

#include "Packages/SpinWheel/Quick/Themes/EdgeLighting.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace SpinWheel {

InstrumentButtonStyle::InstrumentButtonStyle(Kind kind, QColor fillColor, QColor foregroundColor,
                                             double height, double grooveWidth, bool isSelected)
    : m_kind(kind)
    , m_fillColor(fillColor)
    , m_foregroundColor(foregroundColor)
    , m_height(height)
    , m_grooveWidth(grooveWidth)
    , m_isSelected(isSelected) {}

bool InstrumentButtonStyle::isActive(bool enabled, bool pressed) const {
    // Selection counts as holding, but enabled gates both, so scale() stays 1 for a disabled
    // selected key.
    return enabled && (pressed || m_isSelected);
}

double InstrumentButtonStyle::scale(bool enabled, bool pressed) const {
    return isActive(enabled, pressed) ? pressedScale : 1;
}

QColor InstrumentButtonStyle::labelColor(bool enabled, bool destructive) const {
    if (!enabled)
        return QColor(0x8E, 0x8E, 0x93); // the system's gray
    if (destructive)
        return QColor(0xFF, 0x3B, 0x30); // the system's red
    return m_foregroundColor;
}

QSizeF InstrumentButtonStyle::keySize(QSizeF labelSize) const {
    // A 30 × 17 title gives 30 + 24 = 54 by 44; an icon of that size gives 44 × 44.
    const double width = labelSize.width() + (m_kind == Kind::text ? 2 * titlePadding : 0);
    return {std::max(width, minimumSize), std::max(labelSize.height(), minimumSize)};
}

void InstrumentButtonStyle::paintKey(QPainter &painter, const QRectF &rect, double press,
                                     double scale, bool dark) const {
    QPainterPath capsule;
    // Half the shorter side rounds the ends into half circles: 22 for a 100 × 44 key.
    const double radius = std::min(rect.width(), rect.height()) / 2;
    capsule.addRoundedRect(rect, radius, radius);
    const auto paintLook = [&](bool pressed) {
        EdgeLighting{
            .shape = capsule,
            .fill = m_fillColor,
            .height = m_height,
            .grooveWidth = m_grooveWidth,
            .pressed = pressed,
            .scale = scale,
            .dark = dark,
        }
            .paint(painter);
    };
    press = std::clamp(press, 0.0, 1.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (press < 1)
        paintLook(false);
    // At a press of 0.25 the sunken look goes over the raised one at a quarter opacity.
    if (press > 0) {
        painter.setOpacity(press);
        paintLook(true);
    }
    painter.restore();
}

} // namespace SpinWheel
