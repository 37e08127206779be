#include "Packages/SpinWheel/Quick/Themes/DefaultWheelSlice.h"

#include "Packages/SpinWheel/Quick/Themes/SliceTitle.h"
#include "Packages/SpinWheel/Sources/Models/WheelSlice.h"
#include "Packages/SpinWheel/Sources/Shapes/WheelSliceShape.h"
#include "Platform/Appearance/SystemColor.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace SpinWheel {

using Platform::Appearance::ColorScheme;
using Platform::Appearance::SystemColor;

double DefaultWheelSlice::separatorWidth(double radius) {
    return std::min(std::max(std::round(radius / 75) * 0.5, 0.5), 2.0);
}

void DefaultWheelSlice::paint(QPainter &painter, const SpinWheelEnvironment &environment) const {
    const double r = context.radius;
    const int n = context.sliceCount;
    const QRectF square(0, 0, 2 * r, 2 * r);
    const QPainterPath wedge = WheelSliceShape{context.startAngle, context.endAngle}.path(square);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(wedge, context.backgroundColor);
    if (const double veil = dimmingOpacity(context.state); veil > 0) {
        QColor black(0, 0, 0);
        black.setAlphaF(static_cast<float>(veil));
        painter.fillPath(wedge, black);
    }
    if (n < separatorThreshold) {
        QColor line = Platform::Appearance::systemColor(SystemColor::secondarySystemBackground,
                                                        environment.dark ? ColorScheme::dark
                                                                         : ColorScheme::light);
        line.setAlphaF(0.2f);
        QPen pen(line, separatorWidth(r), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.strokePath(wedge, pen);
    }
    painter.restore();

    if (n < textThreshold) {
        const double fontSize = std::ceil(r / 10);
        const double padding = std::ceil(r / 20);
        SliceTitle{
            .text = context.title,
            .color = context.titleColor,
            .fontSize = fontSize,
            .radius = r,
            .padding = padding,
            .maxWidth = r * 0.66 - padding,
            .maxHeight = 2 * r * 0.33 * std::tan(std::min(context.span, std::numbers::pi / 4) / 2),
            .midAngle = (context.startAngle + context.endAngle) / 2,
            .shadowOpacity = n < shadowThreshold ? 0.4 : 0,
            .shadowRadius = std::ceil(fontSize / 3),
        }
            .paint(painter);
    }
}

} // namespace SpinWheel
