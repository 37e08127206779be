#include "Packages/SpinWheel/Quick/Themes/SliceTitle.h"

#include "Platform/Appearance/RoundedFontDesign.h"

#include <QCache>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <mutex>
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

// The smallest rectangle holding every pixel of `image` that is not fully clear.
QRect visibleRect(const QImage &image) {
    const int width = image.width();
    const int height = image.height();
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto *const row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

void SliceTitle::paintShadow(QPainter &painter, const QFont &font, const QString &shown,
                             QPointF baseline) const {
    paintTextShadow(painter, font, shown, baseline, shadowOpacity, shadowRadius);
}

namespace {

using LaidOutTitle = SliceTitle::LaidOut;

// Laid-out titles by everything that shapes their pixels; bounded by their bytes. The slice
// layer lays out several titles at once on worker threads, so every use holds the lock (never
// while laying out).
struct LaidOutTitles {
    std::mutex mutex;
    QCache<QString, LaidOutTitle> cache{48 * 1024 * 1024};
};

LaidOutTitles &laidOutTitles() {
    static LaidOutTitles titles;
    return titles;
}

} // namespace

std::optional<SliceLabel> SliceTitle::label(double ratio) const {
    if (text.empty() || maxWidth <= 0 || maxHeight <= 0 || fontSize <= 0)
        return std::nullopt;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                            .arg(QString::fromStdString(text))
                            .arg(fontSize)
                            .arg(maxWidth)
                            .arg(maxHeight)
                            .arg(color.rgba64().toArgb32())
                            .arg(shadowOpacity)
                            .arg(shadowRadius)
                            .arg(static_cast<int>(weight) * 2 + (rounded ? 1 : 0))
                            .arg(ratio);
    LaidOutTitles &titles = laidOutTitles();
    // A copy (the image is shared, not copied): once the lock is let go another thread's
    // insertion may drop the cached one.
    std::optional<LaidOutTitle> title;
    {
        const std::lock_guard lock(titles.mutex);
        if (const LaidOutTitle *cached = titles.cache.object(key))
            title = *cached;
    }
    if (!title) {
        title = layOut(ratio);
        const qsizetype bytes = std::max<qsizetype>(1, title->image.sizeInBytes());
        const std::lock_guard lock(titles.mutex);
        // Larger than the whole cache (never for a slice's title) it is dropped, but still shown.
        titles.cache.insert(key, new LaidOutTitle(*title), bytes);
    }
    if (title->image.isNull())
        return std::nullopt;
    // The layout before turning: the box against the left edge of the wheel, vertically
    // centred; turning by mid − π brings its start to the rim on the bisector.
    return SliceLabel{title->image, title->baseline, QPointF(-radius + padding, 0),
                      midAngle - std::numbers::pi};
}

SliceTitle::LaidOut SliceTitle::layOut(double ratio) const {
    const QString full = QString::fromStdString(text);
    QFont font;
    if (rounded)
        font = Platform::Appearance::RoundedFontDesign::rounded(font);
    font.setWeight(weight);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize))));
    const QFontMetricsF fullMetrics(font);
    const double fit = std::min({1.0, maxWidth / std::max(1.0, fullMetrics.horizontalAdvance(full)),
                                 maxHeight / std::max(1.0, fullMetrics.height())});
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize * std::max(fit, 0.4)))));
    const QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(full, Qt::ElideRight, maxWidth);
    if (shown.isEmpty())
        return {};

    const bool shadow = shadowOpacity > 0 && shadowRadius > 0;
    const double margin = shadow ? shadowRadius * 2 : 1;
    const QSizeF box(metrics.horizontalAdvance(shown) + 2 * margin, metrics.height() + 2 * margin);
    QImage image(std::max(1, static_cast<int>(std::ceil(box.width() * ratio))),
                 std::max(1, static_cast<int>(std::ceil(box.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // Centred on the line through the middle of the box, as the slice places it.
    const QPointF baseline(margin, margin + metrics.ascent());
    QPainter titlePainter(&image);
    titlePainter.setRenderHint(QPainter::Antialiasing);
    titlePainter.setRenderHint(QPainter::TextAntialiasing);
    if (shadow)
        paintShadow(titlePainter, font, shown, baseline);
    titlePainter.setFont(font);
    titlePainter.setPen(color);
    titlePainter.drawText(baseline, shown);
    titlePainter.end();
    // Where the image goes: the baseline's start at the slice's, the text's middle on the
    // bisector.
    const QPointF origin(baseline.x(), baseline.y() - (metrics.ascent() - metrics.descent()) / 2);
    // Only the pixels that show are kept: the shadow's room is mostly clear.
    const QRect visible = visibleRect(image);
    if (visible.isEmpty())
        return {};
    QImage trimmed = image.copy(visible);
    trimmed.setDevicePixelRatio(ratio);
    return {trimmed, origin - QPointF(visible.topLeft()) / ratio};
}

} // namespace SpinWheel
