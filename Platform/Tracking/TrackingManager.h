#pragma once

#include "Platform/Tracking/TrackingAuthorizationStatus.h"

#include <functional>
#include <memory>

namespace Platform::Tracking {

// Where the user is asked: the app's tracking window. Installed in its ServiceSlot by the
// screens for as long as they can show it. Main thread.
class TrackingPrompt {
public:
    TrackingPrompt() = default;
    TrackingPrompt(const TrackingPrompt &) = delete;
    TrackingPrompt &operator=(const TrackingPrompt &) = delete;
    virtual ~TrackingPrompt();

    // Shows the question; `answer` runs once, on the main thread, when the user has chosen
    // (true: allow).
    virtual void askForTracking(std::function<void(bool allow)> answer) = 0;
};

// The keeper of the tracking status. Main thread.
class TrackingManager {
public:
    using Completion = std::function<void(TrackingAuthorizationStatus)>;

    TrackingManager() = default;
    TrackingManager(const TrackingManager &) = delete;
    TrackingManager &operator=(const TrackingManager &) = delete;
    virtual ~TrackingManager();

    // The status as it stands; read afresh each time.
    virtual TrackingAuthorizationStatus trackingAuthorizationStatus() const = 0;

    // Asks the user when the status is not determined, else answers with the status. The
    // completion runs once, later (never before this returns), possibly on another thread.
    virtual void requestTrackingAuthorization(Completion completion) = 0;

    // The tracking manager of this process: the one installed in its ServiceSlot, else the live
    // one.
    static std::shared_ptr<TrackingManager> shared();
    // A StoredTrackingManager over the app's data, made on first use.
    static std::shared_ptr<TrackingManager> live();
};

} // namespace Platform::Tracking
