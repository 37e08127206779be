#pragma once

#include "Packages/SpinWheel/Sources/Engine/WheelGestureMath.h"
#include "ZerezozuCore/Delay.h"
#include "ZerezozuCore/Scheduler.h"

namespace SpinWheel {

// The wheel's bookkeeping that changes every frame or every touch move and never redraws the
// wheel by itself. Angles in radians.
struct SpinWheelContext {
    explicit SpinWheelContext(ZerezozuCore::Scheduler &scheduler)
        : endTask(scheduler) {}

    // The rotation last reported by the view or set by a drag. Starts at 0 whatever the
    // initial rotation; the view's first report sets it.
    double currentRotation = 0;
    // The pending end of a running spin; at most one, since every start replaces it.
    ZerezozuCore::Delay endTask;
    bool isDragging = false;
    double dragStartRotation = 0;
    double dragStartTime = 0;
    // The finger's unwrapped angle: lastDragAngle and baseDragAngle of the touch.
    WheelGestureMath::DragUnwrap drag;
};

} // namespace SpinWheel
