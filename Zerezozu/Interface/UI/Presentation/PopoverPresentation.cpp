#include "Zerezozu/Interface/UI/Presentation/PopoverPresentation.h"

void PopoverPresentation::setSourceItem(QQuickItem *item) {
    if (m_sourceItem == item) {
        return;
    }
    m_sourceItem = item;
    emit changed();
}

void PopoverPresentation::setSourceRect(const QRectF &rect) {
    if (m_sourceRect == rect) {
        return;
    }
    m_sourceRect = rect;
    emit changed();
}

void PopoverPresentation::setArrowPermitted(bool permitted) {
    if (m_arrowPermitted == permitted) {
        return;
    }
    m_arrowPermitted = permitted;
    emit changed();
}

QRectF PopoverPresentation::sourceRectIn(QQuickItem *item) const {
    if (item == nullptr) {
        return {};
    }
    if (m_sourceItem == nullptr) {
        return QRectF(item->width() / 2, item->height() / 2, 0, 0);
    }
    return m_sourceItem->mapRectToItem(item, m_sourceRect);
}
