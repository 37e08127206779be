#pragma once

#include <algorithm>

// The numbers of the theme and palette cards.
namespace ZerezozuWheelPickerMetrics {

// Both rows: 16 points before the first and after the last card, 8 between cards, each card
// slot 7 of 15 columns of the row, a card at most 220 wide (160 where slots are fixed).
constexpr double horizontalPadding = 16;
constexpr double spacing = 8;
constexpr int relativeFrameCount = 15;
constexpr int relativeFrameSpan = 7;
constexpr double fallbackCardWidth = 160;
constexpr double maxCardWidth = 220;
// What a card's miniature is laid out at: a whole screen for a theme, the wheel for a palette.
constexpr double designWidth = 330;
constexpr double themeDesignHeight = 540;
constexpr double paletteDesignHeight = 330;

// The width of one card slot in a row `containerWidth` wide: the row split into `count`
// columns with `spacing` between them, `span` columns and the spacing inside them. With the
// row's values, (W − 112) × 7 / 15 + 48.
constexpr double slotWidth(double containerWidth, int count = relativeFrameCount,
                           int span = relativeFrameSpan, double gap = spacing) {
    return (containerWidth - (count - 1) * gap) / count * span + (span - 1) * gap;
}

// The card itself: its slot's width, at most `maxCardWidth`.
constexpr double cardWidth(double slot) {
    return std::min(std::max(slot, 0.0), maxCardWidth);
}

// The scale a miniature of the design size is drawn at to fit the space it is offered.
constexpr double previewScale(double offeredWidth, double offeredHeight, double designHeight) {
    return std::min(offeredWidth / designWidth, offeredHeight / designHeight);
}

// The corner radius of a card's preview (and its border): 16 on system 26 and later, else 12.
constexpr double cardCornerRadius(bool system26OrLater) {
    return system26OrLater ? 16 : 12;
}

} // namespace ZerezozuWheelPickerMetrics
