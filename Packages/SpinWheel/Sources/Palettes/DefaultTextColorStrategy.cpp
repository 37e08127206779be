/*
 * Chooses the text colour from the slice state alone, changing only the alpha of white; normal and
 * hilighted fall through to the opaque white at the end.
 */
#include "Packages/SpinWheel/Sources/Palettes/DefaultTextColorStrategy.h"

namespace SpinWheel {

QColor DefaultTextColorStrategy::color(int, int, WheelSliceState state) const {
    switch (state) {
    case WheelSliceState::disabled:
        return QColor::fromRgbF(1, 1, 1, 0.2f);
    case WheelSliceState::dimmed:
        return QColor::fromRgbF(1, 1, 1, 0.5f);
    case WheelSliceState::normal:
    case WheelSliceState::hilighted:
        break;
    }
    return QColor(Qt::white);
}

} // namespace SpinWheel
