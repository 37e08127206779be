#pragma once

#include <QColor>
#include <QFont>
#include <string>

class QPainter;
class QPointF;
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

    void paint(QPainter &painter) const;

private:
    void paintShadow(QPainter &painter, const QFont &font, const QString &shown,
                     QPointF baseline) const;
};

} // namespace SpinWheel
