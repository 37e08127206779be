/*
 * Names the splash events and runs the tracking question that both ad providers ask before they
 * start their client. A request ends at once when the user has decided, goes straight to the
 * system when the app is active, and otherwise waits for the next activation. Waiting requests
 * keep their connection in one process-wide list, which the activation handler empties.
 */
#include "Zerezozu/Domain/Services/Ad/AdService.h"

#include "Platform/AppLifecycle/AppLifecycle.h"
#include "Platform/Tracking/TrackingManager.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <QObject>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

using Platform::Tracking::TrackingAuthorizationStatus;
using Platform::Tracking::TrackingManager;

std::string_view caseName(SplashAdEvent event) {
    switch (event) {
    case SplashAdEvent::willShow:
        return "willShow";
    case SplashAdEvent::didShow:
        return "didShow";
    case SplashAdEvent::didClose:
        return "didClose";
    case SplashAdEvent::skipped:
        return "skipped";
    case SplashAdEvent::error:
        return "error";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new event is not named.
    return "error";
}

std::vector<QMetaObject::Connection> &ATTHelper::cancellables() {
    static std::vector<QMetaObject::Connection> observations;
    return observations;
}

Platform::AppLifecycle &ATTHelper::lifecycle() {
    // Tests install a lifecycle whose state they set.
    if (const auto installed = ZerezozuCore::ServiceSlot<Platform::AppLifecycle>::installed()) {
        return *installed;
    }
    return Platform::AppLifecycle::shared();
}

void ATTHelper::requestTrackingAuthorization(std::function<void(bool authorized)> completion) {
    const TrackingAuthorizationStatus status =
        TrackingManager::shared()->trackingAuthorizationStatus();
    if (status != TrackingAuthorizationStatus::notDetermined) {
        // Runs before this function returns, so callers must be ready for their completion inside
        // the call. A decided status other than `authorized` gives false.
        completion(status == TrackingAuthorizationStatus::authorized);
        return;
    }
    Log::info("Request tracking authorization");
    Platform::AppLifecycle &appLifecycle = lifecycle();
    if (appLifecycle.isActive()) {
        request(std::move(completion));
        return;
    }
    // Only the first activation, delivered on the main thread.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(completion));
    // The queued connection runs the handler later from the event loop of the lifecycle's thread,
    // not inside the signal's emission.
    cancellables().push_back(QObject::connect(
        &appLifecycle, &Platform::AppLifecycle::didBecomeActive, &appLifecycle,
        [pending] {
            // Disconnecting does not withdraw calls already queued. If the app becomes active
            // twice before the first call runs, the second finds the function empty and must not
            // ask again.
            if (!*pending) {
                return;
            }
            for (const QMetaObject::Connection &observation : cancellables()) {
                QObject::disconnect(observation);
            }
            cancellables().clear();
            // Empties the shared function as it hands it on, which is what the check above relies
            // on.
            request(std::exchange(*pending, {}));
        },
        Qt::QueuedConnection));
}

void ATTHelper::request(std::function<void(bool authorized)> completion) {
    TrackingManager::shared()->requestTrackingAuthorization(
        [completion = std::move(completion)](TrackingAuthorizationStatus status) {
            // The answer may come on any thread: the request goes on on the main thread.
            ZerezozuCore::mainScheduler().schedule(
                std::chrono::nanoseconds::zero(), [completion, status] {
                    Log::info("Tracking authorization status: " +
                              std::string(Platform::Tracking::caseName(status)));
                    completion(status == TrackingAuthorizationStatus::authorized);
                });
        });
}
