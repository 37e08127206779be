#pragma once

#include "Platform/Watch/ActivationState.h"
#include "Platform/Watch/WatchSessionError.h"

namespace Platform::Watch {

// What a session tells its owner about its own state. A session may call these on a thread of
// its own choosing; keep them short and hop to the main thread for anything more.
class WatchSessionDelegate {
public:
    virtual ~WatchSessionDelegate();

    // An activation ended, in `state`; `error` is set when it failed.
    virtual void activationDidComplete(ActivationState state, const WatchSessionError *error) = 0;
    // The session stops taking new transfers (the user is switching watches).
    virtual void sessionDidBecomeInactive() = 0;
    // The session is done; activate it again to talk to the newly paired watch.
    virtual void sessionDidDeactivate() = 0;
};

} // namespace Platform::Watch
