#include "Zerezozu/Extensions/String+Utils.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <cmath>

namespace String {
namespace {

// Points are the screen's logical pixels: a device of 72 dots per inch makes a point size
// measure and draw as that many pixels before the device scale.
constexpr int dotsPerMeterAt72Dpi = 2835;

QImage makeCanvas(QSize pixels, double devicePixelRatio) {
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.setDotsPerMeterX(dotsPerMeterAt72Dpi);
    canvas.setDotsPerMeterY(dotsPerMeterAt72Dpi);
    canvas.setDevicePixelRatio(devicePixelRatio);
    canvas.fill(Qt::transparent);
    return canvas;
}

QFont fontOfSize(double fontSize) {
    QFont font = QGuiApplication::font();
    // The emoji font first: the app's font may carry monochrome drawings of some emoji.
    font.setFamilies({QStringLiteral("Noto Color Emoji"), font.family()});
    font.setPointSizeF(fontSize);
    return font;
}

} // namespace

std::optional<QImage> image(const QString &text, double fontSize) {
    if (!(fontSize > 0)) {
        return std::nullopt;
    }
    const QFont font = fontOfSize(fontSize);
    const QImage measuringDevice = makeCanvas(QSize(1, 1), 1.0);
    const QFontMetricsF metrics(font, &measuringDevice);
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    if (!(size.width() > 0) || !(size.height() > 0)) {
        return std::nullopt;
    }

    const double scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QImage canvas = makeCanvas(QSize(static_cast<int>(std::ceil(size.width() * scale)),
                                     static_cast<int>(std::ceil(size.height() * scale))),
                               scale);
    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.setFont(font);
    painter.drawText(QPointF(0, metrics.ascent()), text);
    painter.end();
    return canvas;
}

} // namespace String
