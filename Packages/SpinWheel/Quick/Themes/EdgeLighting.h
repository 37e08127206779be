#pragma once

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace SpinWheel {

// The opacity of an edge light at `depth` with `strength`: strength clamped to [0, 1] (NaN is
// 0) × 0.48 ÷ (|depth| ÷ 8 clamped to [0.35, 1], NaN is 0.35). Callers clamp it where they use
// it as an opacity.
double edgeLightingOpacity(double depth, double strength);

// The moulded relief of the Instrument look: a well, a groove and a cap lit from above. The cap
// sits `height` above the well (sunk by as much while pressed), `grooveWidth` in from its edge,
// scaled by `scale` about its centre.
struct EdgeLighting {
    QPainterPath shape;
    QColor fill;
    double height = 0;
    double grooveWidth = 0;
    bool pressed = false;
    double scale = 1;
    bool dark = false; // which variant of the module's edge-lighting colours

    void paint(QPainter &painter) const;
};

} // namespace SpinWheel
