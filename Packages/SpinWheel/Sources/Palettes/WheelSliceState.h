#pragma once

namespace SpinWheel {

// How a slice is drawn: `normal` for an enabled item while no result is shown, `disabled` for
// a disabled item, `dimmed` for an enabled item that is not the shown result, `hilighted` for
// the shown result.
enum class WheelSliceState { normal, disabled, dimmed, hilighted };

} // namespace SpinWheel
