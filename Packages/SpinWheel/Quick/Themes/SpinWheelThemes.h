#pragma once

#include "Packages/SpinWheel/Sources/Themes/SpinWheelTheme.h"

namespace SpinWheel::SpinWheelThemes {

// The built-in looks. Each call builds a new theme value.
// "default": a neutral disc, coloured wedges with titles, an arrow that grows while held.
SpinWheelTheme defaultTheme();
// "alloy": a dark or light disc with an indicator dot above its top, coloured bands along the
// rim and an aluminium button. The dot stands outside the wheel's square.
SpinWheelTheme alloy();
// "instrument": a moulded dial in a recessed well, thick bands along the rim and a raised knob
// that sinks while held.
SpinWheelTheme instrument();

} // namespace SpinWheel::SpinWheelThemes
