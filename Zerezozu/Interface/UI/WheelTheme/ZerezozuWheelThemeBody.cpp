/*
 * Hosts a display item and a wheel item and places both inside a padded area. Setters and size
 * changes only request a polish; updatePolish() then computes both rectangles together, so several
 * changes before a frame cost one layout pass.
 */
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeBody.h"

#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeBodyLayout.h"

#include <algorithm>

ZerezozuWheelThemeBody::ZerezozuWheelThemeBody(QQuickItem *parent)
    : QQuickItem(parent) {}

void ZerezozuWheelThemeBody::setDisplay(QQuickItem *display) {
    if (display == m_display) {
        return;
    }
    m_display = display;
    adopt(display);
    emit displayChanged();
}

void ZerezozuWheelThemeBody::setWheel(QQuickItem *wheel) {
    if (wheel == m_wheel) {
        return;
    }
    m_wheel = wheel;
    adopt(wheel);
    emit wheelChanged();
}

void ZerezozuWheelThemeBody::adopt(QQuickItem *item) {
    if (item) {
        item->setParentItem(this);
    }
    polish();
}

void ZerezozuWheelThemeBody::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    polish();
}

void ZerezozuWheelThemeBody::updatePolish() {
    // Padding is taken off both sides, and the clamp at 0 keeps an item smaller than twice the
    // padding from giving a negative area.
    const QSizeF area(std::max(width() - 2 * padding, 0.0), std::max(height() - 2 * padding, 0.0));
    const ZerezozuWheelThemeBodyLayout layout = ZerezozuWheelThemeBodyLayout::compute(area);
    const auto place = [](QQuickItem *item, QRectF rect) {
        if (item) {
            // The rectangles are relative to the padded area, so each is shifted by the padding
            // into this item's coordinates.
            item->setPosition(rect.topLeft() + QPointF(padding, padding));
            item->setSize(rect.size());
        }
    };
    place(m_display, layout.displayRect);
    place(m_wheel, layout.wheelRect);
}
