/*
 * Defines slice equality and the veil strength for each slice state.
 */
#include "Packages/SpinWheel/Sources/Models/WheelSlice.h"

namespace SpinWheel {

bool operator==(const WheelSlice &lhs, const WheelSlice &rhs) {
    // Items go through sameItem, so two separate but equal item objects do not make slices differ,
    // as comparing the pointers would.
    return lhs.id == rhs.id && sameItem(lhs.item, rhs.item) && lhs.title == rhs.title &&
           lhs.titleColor == rhs.titleColor && lhs.backgroundColor == rhs.backgroundColor &&
           lhs.state == rhs.state && lhs.dimmingOpacity == rhs.dimmingOpacity &&
           lhs.startAngle == rhs.startAngle && lhs.endAngle == rhs.endAngle;
}

double dimmingOpacity(WheelSliceState state) {
    switch (state) {
    case WheelSliceState::disabled:
        return 0.85;
    case WheelSliceState::dimmed:
        return 0.65;
    // Both states leave the switch for the shared 0 below.
    case WheelSliceState::normal:
    case WheelSliceState::hilighted:
        break;
    }
    return 0;
}

} // namespace SpinWheel
