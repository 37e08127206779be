#pragma once

#include "Packages/SpinWheel/Sources/Themes/SliceFill.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <optional>
#include <string>

class QPainter;
class QString;

namespace SpinWheel {

// A slice's title as the built-in themes lay it out: on the bisector of the wedge, starting
// `padding` inside the rim and running towards the centre, in a box at most `maxWidth` long and
// `maxHeight` tall. The text may shrink to 40 % of `fontSize` to fit, then is cut short with an
// ellipsis. The painter's origin is the top left of the slice's 2 × radius square.
struct SliceTitle {
    std::string text;
    QColor color;
    double fontSize = 0;
    double radius = 0;
    double padding = 0;
    double maxWidth = 0;
    double maxHeight = 0;
    double midAngle = 0; // (startAngle + endAngle) / 2, screen terms
    double shadowOpacity = 0;
    double shadowRadius = 0;
    QFont::Weight weight = QFont::Normal;
    bool rounded = false; // the rounded design

    // The title laid out (once per text, font, box, colour and pixel density) as a label
    // turned onto the bisector; none for an empty title or box.
    std::optional<SliceLabel> label(double devicePixelRatio) const;

    // A title laid out and drawn level, its shadow included: the image and where the start of
    // its baseline lies in it, in points (moved up to the text's middle, which sits on the
    // bisector).
    struct LaidOut {
        QImage image;
        QPointF baseline;
    };

private:
    LaidOut layOut(double devicePixelRatio) const;
    void paintShadow(QPainter &painter, const QFont &font, const QString &shown,
                     QPointF baseline) const;
};

} // namespace SpinWheel
