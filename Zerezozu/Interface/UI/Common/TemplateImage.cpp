/*
 * Loads an image at the item's pixel size and paints it centred, optionally as a one-colour
 * silhouette. A new source or item size reads the file again; a new colour or tint only repaints,
 * because tinting is done on a copy at paint time.
 */
#include "Zerezozu/Interface/UI/Common/TemplateImage.h"

#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>
#include <cmath>

namespace {

// Maps a URL to a path QImageReader can open: "qrc:/a.svg" becomes ":/a.svg". Other schemes, such
// as http, give an empty path and so no image.
QString localPath(const QUrl &url) {
    if (url.scheme() == QLatin1String("qrc")) {
        return QLatin1Char(':') + url.path();
    }
    if (url.isLocalFile()) {
        return url.toLocalFile();
    }
    return url.scheme().isEmpty() ? url.path() : QString();
}

} // namespace

TemplateImage::TemplateImage(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void TemplateImage::setSource(const QUrl &source) {
    if (m_source == source) {
        return;
    }
    m_source = source;
    // Loads before the signal, which also announces the loaded property.
    load();
    emit sourceChanged();
}

void TemplateImage::setColor(const QColor &color) {
    if (m_color == color) {
        return;
    }
    m_color = color;
    update();
    emit colorChanged();
}

void TemplateImage::setTinted(bool tinted) {
    if (m_tinted == tinted) {
        return;
    }
    m_tinted = tinted;
    update();
    emit tintedChanged();
}

void TemplateImage::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the pixels already read.
    if (newGeometry.size() != oldGeometry.size()) {
        load();
    }
}

void TemplateImage::load() {
    m_image = QImage();
    const QString path = localPath(m_source);
    if (path.isEmpty()) {
        update();
        return;
    }
    QImageReader reader(path);
    const qreal scale = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize wanted(qCeil(width() * scale), qCeil(height() * scale));
    // Vector images are drawn at the size they are shown at, so they stay sharp.
    if (wanted.isValid() && !wanted.isEmpty() && reader.size().isValid()) {
        // A 100x50 image in a 40x40 item at pixel ratio 2 is read at 80x40.
        reader.setScaledSize(reader.size().scaled(wanted, Qt::KeepAspectRatio));
    }
    m_image = reader.read();
    // Without an implicit size yet, the item takes the image's, in logical units: 200 pixels at
    // ratio 2 give 100.
    if (!m_image.isNull() && implicitWidth() <= 0 && implicitHeight() <= 0) {
        setImplicitSize(m_image.width() / scale, m_image.height() / scale);
    }
    update();
}

void TemplateImage::paint(QPainter *painter) {
    if (m_image.isNull()) {
        return;
    }
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2,
                        fitted.width(), fitted.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_tinted) {
        painter->drawImage(target, m_image);
        return;
    }
    QImage silhouette = m_image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter fill(&silhouette);
    // SourceIn keeps the image's alpha and replaces its colour, so transparent parts stay
    // transparent.
    fill.setCompositionMode(QPainter::CompositionMode_SourceIn);
    fill.fillRect(silhouette.rect(), m_color);
    // Painting on the silhouette must end before it is drawn as an image.
    fill.end();
    painter->drawImage(target, silhouette);
}
