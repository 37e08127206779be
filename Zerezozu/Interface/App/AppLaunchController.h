#pragma once

#include "Zerezozu/Domain/Models/Region.h"
#include "Zerezozu/Domain/Services/Ad/AdService.h"
#include "Zerezozu/Domain/Utilities/AsyncStream.h"
#include "Zerezozu/Interface/App/AppPhase.h"
#include "ZerezozuCore/Scheduler.h"

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>

class AdManager;
class PreferenceStore;
class RegionResolver;

// Decides at each start which events take the app out of its splash phase: refreshes the
// region, reads whether the onboarding is done and sets the region's ads up; the Chinese edition
// waits, at most splashAdSetupTimeoutNanoseconds, for the set-up and then for the splash ad.
// Main thread.
class AppLaunchController {
public:
    using Continuation = std::shared_ptr<AsyncStream<AppEvent>>;

    struct Environment {
        // None: the shared resolver, the shared ad manager and the main scheduler.
        RegionResolver *regionResolver = nullptr;
        AdManager *adManager = nullptr;
        ZerezozuCore::Scheduler *scheduler = nullptr;
    };

    AppLaunchController(std::uint64_t splashAdSetupTimeoutNanoseconds,
                        PreferenceStore *preferenceStore);
    AppLaunchController(std::uint64_t splashAdSetupTimeoutNanoseconds,
                        PreferenceStore *preferenceStore, Environment environment);
    AppLaunchController(const AppLaunchController &) = delete;
    AppLaunchController &operator=(const AppLaunchController &) = delete;
    ~AppLaunchController();

    std::uint64_t splashAdSetupTimeoutNanoseconds() const {
        return m_splashAdSetupTimeoutNanoseconds;
    }

    // Starts the launch sequence on a task of its own and returns; the sequence yields exactly one
    // event that leaves the splash phase into `continuation` and finishes it.
    void launch(Continuation continuation);

    // Races the ad set-up against the time-out: true when the set-up ended first.
    void setupAds(Region region, std::function<void(bool completedInTime)> completion);

    // Reads the splash-ad events until one ends the splash ad, then completes the launch.
    void runSplashAd(Continuation continuation);

private:
    void runLaunchSequence(const Continuation &continuation);
    void readSplashEvents(const std::shared_ptr<AsyncStream<SplashAdEvent>> &events,
                          const Continuation &continuation);
    RegionResolver &regionResolver() const;
    AdManager &adManager() const;
    ZerezozuCore::Scheduler &scheduler() const;

    std::uint64_t m_splashAdSetupTimeoutNanoseconds;
    QPointer<PreferenceStore> m_preferenceStore;
    Environment m_environment;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
