#include "Platform/Tracking/StoredTrackingManager.h"

#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <chrono>
#include <string>
#include <utility>

namespace Platform::Tracking {

TrackingPrompt::~TrackingPrompt() = default;
TrackingManager::~TrackingManager() = default;

std::shared_ptr<TrackingManager> TrackingManager::live() {
    static const std::shared_ptr<TrackingManager> manager =
        std::make_shared<StoredTrackingManager>();
    return manager;
}

std::shared_ptr<TrackingManager> TrackingManager::shared() {
    return ZerezozuCore::ServiceSlot<TrackingManager>::installedOr(&TrackingManager::live);
}

StoredTrackingManager::StoredTrackingManager(UserDefaults suite,
                                             std::optional<TrackingAuthorizationStatus> preset)
    : m_suite(std::move(suite))
    , m_preset(preset) {}

std::optional<UserDefaults> StoredTrackingManager::suite() const {
    return m_suite ? m_suite : UserDefaults::suite(suiteName);
}

std::optional<TrackingAuthorizationStatus> StoredTrackingManager::preset() const {
    return m_preset ? *m_preset : presetAnswer();
}

TrackingAuthorizationStatus StoredTrackingManager::trackingAuthorizationStatus() const {
    if (const std::optional<UserDefaults> defaults = suite()) {
        if (const std::optional<std::string> stored = defaults->string(statusKey)) {
            if (const auto status = statusFromCaseName(*stored)) {
                return *status;
            }
        }
    }
    return TrackingAuthorizationStatus::notDetermined;
}

void StoredTrackingManager::requestTrackingAuthorization(Completion completion) {
    const auto deliver = [completion = std::move(completion)](TrackingAuthorizationStatus status) {
        ZerezozuCore::mainScheduler().schedule(std::chrono::nanoseconds::zero(),
                                               [completion, status] { completion(status); });
    };
    const TrackingAuthorizationStatus current = trackingAuthorizationStatus();
    if (current != TrackingAuthorizationStatus::notDetermined) {
        deliver(current);
        return;
    }
    // A status that cannot be stored is asked again at the next launch, as an unanswered one.
    const auto store = [defaults = suite()](TrackingAuthorizationStatus status) {
        if (defaults) {
            UserDefaults writable = *defaults;
            writable.set(statusKey, DefaultsValue(std::string(caseName(status))));
        }
    };
    if (const std::optional<TrackingAuthorizationStatus> answer = preset()) {
        store(*answer);
        deliver(*answer);
        return;
    }
    const std::shared_ptr<TrackingPrompt> prompt =
        ZerezozuCore::ServiceSlot<TrackingPrompt>::installed();
    if (!prompt) {
        deliver(TrackingAuthorizationStatus::notDetermined);
        return;
    }
    prompt->askForTracking([store, deliver](bool allow) {
        const TrackingAuthorizationStatus answer =
            allow ? TrackingAuthorizationStatus::authorized : TrackingAuthorizationStatus::denied;
        store(answer);
        deliver(answer);
    });
}

} // namespace Platform::Tracking
