#include "Packages/SpinWheel/Quick/Themes/SliceTitle.h"

#include "Platform/Appearance/RoundedFontDesign.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace SpinWheel {

namespace {

// A blurred copy of the text in black: the text drawn small and scaled back up smoothly, which
// costs a fraction of a true blur and looks the same at these radii.
void paintTextShadow(QPainter &painter, const QFont &font, const QString &text, QPointF baseline,
                     double opacity, double blur) {
    const QFontMetricsF metrics(font);
    const double margin = blur * 2;
    const QRectF box(baseline.x() - margin, baseline.y() - metrics.ascent() - margin,
                     metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin);
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // One pixel of the small copy spans about half the blur radius.
    const double shrink = std::max(1.0, blur * ratio / 2);
    const QSize small(std::max(1, static_cast<int>(std::ceil(box.width() * ratio / shrink))),
                      std::max(1, static_cast<int>(std::ceil(box.height() * ratio / shrink))));
    QImage mask(small, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.scale(small.width() / box.width(), small.height() / box.height());
        maskPainter.translate(-box.topLeft());
        maskPainter.setFont(font);
        maskPainter.setPen(Qt::black);
        maskPainter.drawText(baseline, text);
    }
    const QImage blurred = mask.scaled(small * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.save();
    painter.setOpacity(painter.opacity() * std::min(1.0, opacity * 1.6));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, blurred);
    painter.restore();
}

} // namespace

void SliceTitle::paintShadow(QPainter &painter, const QFont &font, const QString &shown,
                             QPointF baseline) const {
    paintTextShadow(painter, font, shown, baseline, shadowOpacity, shadowRadius);
}

void SliceTitle::paint(QPainter &painter) const {
    if (text.empty() || maxWidth <= 0 || maxHeight <= 0 || fontSize <= 0)
        return;
    const QString title = QString::fromStdString(text);
    QFont font;
    if (rounded)
        font = Platform::Appearance::RoundedFontDesign::rounded(font);
    font.setWeight(weight);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize))));
    const QFontMetricsF fullMetrics(font);
    const double fit =
        std::min({1.0, maxWidth / std::max(1.0, fullMetrics.horizontalAdvance(title)),
                  maxHeight / std::max(1.0, fullMetrics.height())});
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize * std::max(fit, 0.4)))));
    const QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(title, Qt::ElideRight, maxWidth);
    if (shown.isEmpty())
        return;

    painter.save();
    // The layout before turning: the box against the left edge of the square, vertically
    // centred; turning by mid − π about the centre brings its start to the rim on the bisector.
    painter.translate(radius, radius);
    painter.rotate((midAngle - std::numbers::pi) * 180 / std::numbers::pi);
    const QPointF baseline(-radius + padding, (metrics.ascent() - metrics.descent()) / 2);
    if (shadowOpacity > 0 && shadowRadius > 0)
        paintShadow(painter, font, shown, baseline);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(baseline, shown);
    painter.restore();
}

} // namespace SpinWheel
