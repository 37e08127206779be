#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// An image drawn either in its own colours or, as a template, as a silhouette filled with one
// colour (the way toolbar and row icons take the colour of their text). Drawn without shaders,
// so it shows in offscreen renders too. The image is scaled to fit the item, keeping its aspect.
class TemplateImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // true: a silhouette in `color`; false: the image's own colours.
    Q_PROPERTY(bool tinted READ isTinted WRITE setTinted NOTIFY tintedChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY sourceChanged)

public:
    explicit TemplateImage(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool isTinted() const { return m_tinted; }
    void setTinted(bool tinted);
    bool isLoaded() const { return !m_image.isNull(); }

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void colorChanged();
    void tintedChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void load();

    QUrl m_source;
    QColor m_color = Qt::black;
    bool m_tinted = true;
    QImage m_image;
    QSize m_loadedSize;
};
