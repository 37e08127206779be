/*
 * Defines the virtual destructor that lets strategies be destroyed through base pointers.
 */
#include "Packages/SpinWheel/Sources/Palettes/ColorStrategy.h"

namespace SpinWheel {

ColorStrategy::~ColorStrategy() = default;

} // namespace SpinWheel
