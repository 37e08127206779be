#pragma once

#include <QRectF>
#include <QSizeF>

// Where a theme body puts its display region and its wheel inside an area of width W and
// height H (after the padding):
// - spacing s and wheel share r follow the height: 16 and 0.6 below 900, else 32 and 0.7;
// - portrait (W < H) takes W × (s + W / r) when that fits, else r · (H − s) × H; landscape and
//   square take (s + H / 0.6) × H when that fits, else W × 0.6 · (W − s);
// - a content narrower than high stacks the display (at most 600 wide) over the wheel, which
//   gets the share r of the height; otherwise the display leads and the wheel takes 0.6 of the
//   width;
// - the content is centred in the area.
struct ZerezozuWheelThemeBodyLayout {
    double spacing = 0;
    double wheelShare = 0;
    QSizeF content;
    bool vertical = false;
    // In the area's coordinates.
    QRectF displayRect;
    QRectF wheelRect;

    static ZerezozuWheelThemeBodyLayout compute(QSizeF area);
};
