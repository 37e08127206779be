#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Tracking/TrackingManager.h"

#include <optional>

namespace Platform::Tracking {

// The tracking status kept with the app's data (the suite "com.larkfen.tracking" beside the
// app's defaults), the way the system keeps it for an app: once answered, it stays. An
// undetermined status is asked in the installed TrackingPrompt; the preset answer, when there is
// one, is taken in place of the user's. Without a prompt to ask in, the request answers "not
// determined" and stores nothing, as the system does when it cannot show its question.
class StoredTrackingManager final : public TrackingManager {
public:
    static constexpr std::string_view suiteName = "com.larkfen.tracking";
    static constexpr std::string_view statusKey = "status";

    // Over the suite of the app's data as it is at each call, with the preset of that moment.
    StoredTrackingManager() = default;
    // Over this suite, with this preset (none: ask the prompt).
    StoredTrackingManager(UserDefaults suite, std::optional<TrackingAuthorizationStatus> preset);

    TrackingAuthorizationStatus trackingAuthorizationStatus() const override;
    void requestTrackingAuthorization(Completion completion) override;

private:
    std::optional<UserDefaults> suite() const;
    std::optional<TrackingAuthorizationStatus> preset() const;

    // Both none: the app's suite and the environment's preset, read at each call.
    std::optional<UserDefaults> m_suite;
    std::optional<std::optional<TrackingAuthorizationStatus>> m_preset;
};

} // namespace Platform::Tracking
