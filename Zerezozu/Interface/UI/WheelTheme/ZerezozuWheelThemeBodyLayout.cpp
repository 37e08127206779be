/*
 * Sizes the content first and splits it second: compute() picks a width and height that fit the
 * area, centres them, then divides them between display and wheel. The split reuses the spacing
 * and share that sized the content, so the two stages must change together. When the content fits
 * with room to spare, this makes the wheel's region square.
 */
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeBodyLayout.h"

#include <algorithm>

namespace {

// A side-by-side wheel always takes this share of the width, whatever the height.
constexpr double landscapeWheelShare = 0.6;
constexpr double maximumDisplayWidth = 600;

} // namespace

ZerezozuWheelThemeBodyLayout ZerezozuWheelThemeBodyLayout::compute(QSizeF area) {
    // A negative width or height counts as zero, so no region gets a negative size.
    const double W = std::max(area.width(), 0.0);
    const double H = std::max(area.height(), 0.0);
    ZerezozuWheelThemeBodyLayout layout;
    const bool tall = H >= 900;
    layout.spacing = tall ? 32 : 16;
    layout.wheelShare = tall ? 0.7 : 0.6;
    const double s = layout.spacing;
    const double r = layout.wheelShare;

    double w = 0;
    double h = 0;
    if (W < H) {
        // The height at which the wheel is as high as the area is wide. For 400 × 800, s = 16 and
        // r = 0.6 give 16 + 666.7 = 682.7, which fits; the wheel gets 0.6 · 666.7 = 400, a 400 ×
        // 400 square.
        const double neededHeight = s + W / r;
        if (neededHeight <= H) {
            w = W;
            h = neededHeight;
        } else {
            // Too low for the full width: the width shrinks to the wheel's height instead. For 700
            // × 800 it is 0.6 · 784 = 470.4.
            w = r * std::max(H - s, 0.0);
            h = H;
        }
    } else {
        // The same idea sideways: for 1000 × 500 this is 16 + 833.3 = 849.3, and the wheel gets
        // 500 × 500.
        const double neededWidth = s + H / landscapeWheelShare;
        if (neededWidth <= W) {
            w = neededWidth;
            h = H;
        } else {
            w = W;
            h = landscapeWheelShare * std::max(W - s, 0.0);
        }
    }
    layout.content = QSizeF(w, h);

    const double left = (W - w) / 2;
    const double top = (H - h) / 2;
    if (w < h) {
        layout.vertical = true;
        const double available = std::max(h - s, 0.0);
        const double wheelHeight = r * available;
        const double displayHeight = available - wheelHeight;
        // The display is never wider than the wheel is high, so both keep a common visual width.
        const double displayWidth = std::min({maximumDisplayWidth, wheelHeight, w});
        layout.displayRect =
            QRectF(left + (w - displayWidth) / 2, top, displayWidth, displayHeight);
        layout.wheelRect = QRectF(left, top + displayHeight + s, w, wheelHeight);
    } else {
        const double available = std::max(w - s, 0.0);
        const double wheelWidth = landscapeWheelShare * available;
        const double displayWidth = available - wheelWidth;
        layout.displayRect = QRectF(left, top, displayWidth, h);
        layout.wheelRect = QRectF(left + displayWidth + s, top, wheelWidth, h);
    }
    return layout;
}
