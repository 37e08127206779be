#pragma once

#include <QImage>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <functional>

class QPainter;

namespace SpinWheel {

// A still piece of the wheel (its background, its spin button) as an item of its own: painted
// into the item's texture when it asks for it (update()), composed by the scene graph
// otherwise. Its own item, so that an effect can take it as its source.
class WheelPaintedPart : public QQuickPaintedItem {
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter &)>;

    explicit WheelPaintedPart(QQuickItem *parent = nullptr);
    void setPainter(Painter painter) { m_painter = std::move(painter); }
    // How many times it was painted.
    int paintCount() const { return m_paints; }

    void paint(QPainter *painter) override;

private:
    Painter m_painter;
    int m_paints = 0;
};

// The turning slices: one finished image shown as a texture, turned about its centre by the
// item's rotation. Turning transforms the texture; it neither repaints nor uploads it.
class WheelSliceLayerItem : public QQuickItem {
    Q_OBJECT

public:
    explicit WheelSliceLayerItem(QQuickItem *parent = nullptr);

    const QImage &image() const { return m_image; }
    void setImage(QImage image);

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    QImage m_image;
    bool m_imageChanged = false;
};

} // namespace SpinWheel
