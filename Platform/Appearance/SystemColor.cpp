/*
 * Turns a named system colour and a colour scheme into a QColor. systemColor() takes the colour's
 * light and dark pair from systemColorValues(), picks one by the scheme and converts it with
 * Rgba::toColor(). The palette lives entirely in the switch as constants, so no state is kept
 * between calls and their order does not matter.
 */
#include "Platform/Appearance/SystemColor.h"

namespace Platform::Appearance {

// A component outside 0...255 makes fromRgb() return an invalid colour instead of clamping it, so
// the table must stay within the range.
QColor Rgba::toColor() const {
    QColor color = QColor::fromRgb(red, green, blue);
    // fromRgb() leaves the colour opaque, so the opacity has to be set afterwards: 0.6 becomes an
    // alpha of 153 out of 255.
    color.setAlphaF(alpha);
    return color;
}

SystemColorValues systemColorValues(SystemColor color) {
    // The phone platform's standard palette; labels, separators and fills are translucent so
    // they sit on any of the backgrounds.
    switch (color) {
    // In each row the light value comes first, then the dark one, as SystemColorValues declares
    // them. Three numbers leave alpha at its default of 1, which is opaque.
    case SystemColor::label:
        return {{0, 0, 0}, {255, 255, 255}};
    case SystemColor::secondaryLabel:
        return {{60, 60, 67, 0.6f}, {235, 235, 245, 0.6f}};
    case SystemColor::tertiaryLabel:
        return {{60, 60, 67, 0.3f}, {235, 235, 245, 0.3f}};
    case SystemColor::quaternaryLabel:
        return {{60, 60, 67, 0.18f}, {235, 235, 245, 0.16f}};
    case SystemColor::placeholderText:
        return {{60, 60, 67, 0.3f}, {235, 235, 245, 0.3f}};
    case SystemColor::separator:
        return {{60, 60, 67, 0.29f}, {84, 84, 88, 0.6f}};
    case SystemColor::opaqueSeparator:
        return {{198, 198, 200}, {56, 56, 58}};
    case SystemColor::link:
        // The dark red component is 9 here but 10 in systemBlue, so the two colours are equal in
        // light only.
        return {{0, 122, 255}, {9, 132, 255}};
    case SystemColor::systemBackground:
        return {{255, 255, 255}, {0, 0, 0}};
    case SystemColor::secondarySystemBackground:
        return {{242, 242, 247}, {28, 28, 30}};
    case SystemColor::tertiarySystemBackground:
        return {{255, 255, 255}, {44, 44, 46}};
    // In light the grouped levels alternate the other way round from the plain ones: 242, 255, 242
    // against 255, 242, 255 in red. In dark both run 0, 28, 44.
    case SystemColor::systemGroupedBackground:
        return {{242, 242, 247}, {0, 0, 0}};
    case SystemColor::secondarySystemGroupedBackground:
        return {{255, 255, 255}, {28, 28, 30}};
    case SystemColor::tertiarySystemGroupedBackground:
        return {{242, 242, 247}, {44, 44, 46}};
    case SystemColor::systemFill:
        return {{120, 120, 128, 0.2f}, {120, 120, 128, 0.36f}};
    case SystemColor::secondarySystemFill:
        return {{120, 120, 128, 0.16f}, {120, 120, 128, 0.32f}};
    case SystemColor::tertiarySystemFill:
        return {{118, 118, 128, 0.12f}, {118, 118, 128, 0.24f}};
    case SystemColor::quaternarySystemFill:
        return {{116, 116, 128, 0.08f}, {118, 118, 128, 0.18f}};
    case SystemColor::systemBlue:
        return {{0, 122, 255}, {10, 132, 255}};
    case SystemColor::systemRed:
        return {{255, 59, 48}, {255, 69, 58}};
    case SystemColor::systemGreen:
        return {{52, 199, 89}, {48, 209, 88}};
    case SystemColor::systemOrange:
        return {{255, 149, 0}, {255, 159, 10}};
    case SystemColor::systemYellow:
        return {{255, 204, 0}, {255, 214, 10}};
    case SystemColor::systemPink:
        return {{255, 45, 85}, {255, 55, 95}};
    case SystemColor::systemPurple:
        return {{175, 82, 222}, {191, 90, 242}};
    case SystemColor::systemIndigo:
        return {{88, 86, 214}, {94, 92, 230}};
    case SystemColor::systemTeal:
        return {{48, 176, 199}, {64, 200, 224}};
    case SystemColor::systemMint:
        return {{0, 199, 190}, {99, 230, 226}};
    case SystemColor::systemCyan:
        return {{50, 173, 230}, {100, 210, 255}};
    case SystemColor::systemBrown:
        return {{162, 132, 94}, {172, 142, 104}};
    case SystemColor::systemGray:
        return {{142, 142, 147}, {142, 142, 147}};
    case SystemColor::systemGray2:
        return {{174, 174, 178}, {99, 99, 102}};
    case SystemColor::systemGray3:
        return {{199, 199, 204}, {72, 72, 74}};
    case SystemColor::systemGray4:
        return {{209, 209, 214}, {58, 58, 60}};
    case SystemColor::systemGray5:
        return {{229, 229, 234}, {44, 44, 46}};
    case SystemColor::systemGray6:
        return {{242, 242, 247}, {28, 28, 30}};
    }
    // Reached only by a value that is none of the enumerators, for instance one cast from an
    // integer; it gets the same pair as label.
    return {{0, 0, 0}, {255, 255, 255}};
}

QColor systemColor(SystemColor color, ColorScheme colorScheme) {
    const SystemColorValues values = systemColorValues(color);
    // Any scheme other than dark gets the light value. For separator, dark gives 84, 84, 88 at
    // opacity 0.6.
    return (colorScheme == ColorScheme::dark ? values.dark : values.light).toColor();
}

} // namespace Platform::Appearance
