#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// Where a screen shown as a popover points: a rectangle of a source item. Action sheets are
// popovers on wide windows; on narrow ones they slide up from the bottom edge instead.
class PopoverPresentation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A popover belongs to the screen it presents.")
    Q_PROPERTY(QQuickItem *sourceItem READ sourceItem NOTIFY changed)
    Q_PROPERTY(QRectF sourceRect READ sourceRect NOTIFY changed)
    Q_PROPERTY(bool arrowPermitted READ isArrowPermitted NOTIFY changed)

public:
    using QObject::QObject;

    QQuickItem *sourceItem() const { return m_sourceItem; }
    void setSourceItem(QQuickItem *item);

    // In the source item's coordinates.
    QRectF sourceRect() const { return m_sourceRect; }
    void setSourceRect(const QRectF &rect);

    // Without an arrow the popover is centred on the source rectangle rather than placed beside it.
    bool isArrowPermitted() const { return m_arrowPermitted; }
    void setArrowPermitted(bool permitted);

    // The source rectangle in the coordinates of `item`; an empty rectangle at the centre of
    // `item` when the source item is gone.
    Q_INVOKABLE QRectF sourceRectIn(QQuickItem *item) const;

signals:
    void changed();

private:
    QPointer<QQuickItem> m_sourceItem;
    QRectF m_sourceRect;
    bool m_arrowPermitted = true;
};
