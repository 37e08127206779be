/*
 * Provides two Qt Quick items for the wheel: one paints through a supplied function, the other
 * shows a finished image as a texture. For the image, setImage() only stores it and raises a flag;
 * updatePaintNode() uploads it when the scene graph next syncs.
 */
#include "Packages/SpinWheel/Quick/WheelParts.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

namespace SpinWheel {

WheelPaintedPart::WheelPaintedPart(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void WheelPaintedPart::paint(QPainter *painter) {
    ++m_paints;
    if (m_painter)
        m_painter(*painter);
}

WheelSliceLayerItem::WheelSliceLayerItem(QQuickItem *parent)
    : QQuickItem(parent) {
    // Without this flag Qt Quick would not call updatePaintNode().
    setFlag(ItemHasContents);
    setTransformOrigin(Center);
    // Smooth edges where the turned square meets what lies behind it.
    setAntialiasing(true);
}

void WheelSliceLayerItem::setImage(QImage image) {
    m_image = std::move(image);
    m_imageChanged = true;
    update();
}

QSGNode *WheelSliceLayerItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) {
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (m_image.isNull() || width() <= 0 || height() <= 0 || !window()) {
        delete node;
        // The texture goes with the node, so the next node must upload again even if the image is
        // the same.
        m_imageChanged = true;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_imageChanged = true;
    }
    if (m_imageChanged) {
        // The node owns the texture and lets go of the one before.
        node->setTexture(window()->createTextureFromImage(m_image));
        m_imageChanged = false;
    }
    node->setRect(boundingRect());
    return node;
}

} // namespace SpinWheel
