/*
 * Gives the abstract animator's virtual destructor its single out-of-line definition.
 */
#include "Packages/SpinWheel/Sources/Animation/WheelAnimator.h"

namespace SpinWheel {

WheelAnimator::~WheelAnimator() = default;

} // namespace SpinWheel
