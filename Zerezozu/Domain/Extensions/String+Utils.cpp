#include "Zerezozu/Domain/Extensions/String+Utils.h"
#include "ZerezozuCore/Text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// The app's font, or the colour emoji font for emoji. The app's font may carry monochrome
// drawings of some emoji, so an emoji never falls back to it; and a digit, "#" or "*" never
// comes from the emoji font, which has keycap-style drawings of them.
QFont fontOfSize(double fontSize, bool emoji) {
    QFont font = QGuiApplication::font();
    if (emoji) {
        font.setFamilies({QStringLiteral("Noto Color Emoji"), font.family()});
    }
    font.setPointSizeF(fontSize);
    return font;
}

// The text in runs of characters that are all emoji or all not.
struct Run {
    QString text;
    bool emoji = false;
};

std::vector<Run> runsOf(const QString &text) {
    std::vector<Run> runs;
    for (const std::string &character : ZerezozuCore::Text::characters(text.toStdString())) {
        const QString part = QString::fromStdString(character);
        const bool emoji = ZerezozuCore::Text::isEmoji(character);
        if (runs.empty() || runs.back().emoji != emoji) {
            runs.push_back({part, emoji});
        } else {
            runs.back().text += part;
        }
    }
    return runs;
}

} // namespace

std::optional<QImage> image(const QString &text, double fontSize) {
    if (!(fontSize > 0)) {
        return std::nullopt;
    }
    const QImage measuringDevice = makeCanvas(QSize(1, 1), 1.0);
    const std::vector<Run> runs = runsOf(text);
    double width = 0;
    double ascent = 0;
    double descent = 0;
    for (const Run &run : runs) {
        const QFontMetricsF metrics(fontOfSize(fontSize, run.emoji), &measuringDevice);
        width += metrics.horizontalAdvance(run.text);
        ascent = std::max(ascent, metrics.ascent());
        descent = std::max(descent, metrics.height() - metrics.ascent());
    }
    const QSizeF size(width, ascent + descent);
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
    double x = 0;
    for (const Run &run : runs) {
        const QFont font = fontOfSize(fontSize, run.emoji);
        painter.setFont(font);
        painter.drawText(QPointF(x, ascent), run.text);
        x += QFontMetricsF(font, &measuringDevice).horizontalAdvance(run.text);
    }
    painter.end();
    return canvas;
}

} // namespace String
