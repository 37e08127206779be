/*
 * Runs the launch as a chain of callbacks: launch() queues a task, runLaunchSequence() waits for
 * the region, then either finishes at once with the ad set-up left in the background or goes on
 * through setupAds() and runSplashAd(). Whichever way the chain ends, it yields its event and
 * finishes the stream, because the reader is waiting on it. Callbacks can fire after the
 * controller is destroyed, so those that need its members check a weak pointer to m_alive first.
 */
#include "Zerezozu/Interface/App/AppLaunchController.h"

#include "Zerezozu/Domain/Services/Ad/AdManager.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <chrono>
#include <utility>

AppLaunchController::AppLaunchController(std::uint64_t splashAdSetupTimeoutNanoseconds,
                                         PreferenceStore *preferenceStore)
    : AppLaunchController(splashAdSetupTimeoutNanoseconds, preferenceStore, Environment{}) {}

AppLaunchController::AppLaunchController(std::uint64_t splashAdSetupTimeoutNanoseconds,
                                         PreferenceStore *preferenceStore, Environment environment)
    : m_splashAdSetupTimeoutNanoseconds(splashAdSetupTimeoutNanoseconds)
    , m_preferenceStore(preferenceStore)
    , m_environment(environment) {}

AppLaunchController::~AppLaunchController() = default;

void AppLaunchController::launch(Continuation continuation) {
    // m_alive dies with this object, so an expired weak pointer tells the queued task that the
    // captured `this` must no longer be used.
    const std::weak_ptr<int> alive = m_alive;
    scheduler().schedule(std::chrono::nanoseconds::zero(), [this, alive, continuation] {
        if (alive.expired()) {
            // Nobody is left to decide: let the app leave the splash phase anyway.
            continuation->yield(AppEvent::adCompleted);
            continuation->finish();
            return;
        }
        runLaunchSequence(continuation);
    });
}

void AppLaunchController::runLaunchSequence(const Continuation &continuation) {
    const std::weak_ptr<int> alive = m_alive;
    regionResolver().resolveStorefrontRegion([this, alive, continuation] {
        // The controller may have gone while the region was being resolved; the members read below
        // would be gone too, so this exit uses only captured values.
        if (alive.expired()) {
            continuation->yield(AppEvent::adCompleted);
            continuation->finish();
            return;
        }
        // Read after the refresh: a storefront answer of this launch counts already.
        const Region region = regionResolver().region();
        // The QPointer turns null when the store is destroyed; a missing store counts as
        // onboarding not done.
        const PreferenceStore *preferenceStore = m_preferenceStore.data();
        const bool hasCompletedOnboarding =
            preferenceStore != nullptr && preferenceStore->preference().hasCompletedOnboarding();

        // With onboarding done, Region::global yields adCompleted here while Region::cn goes on to
        // the timed wait; with onboarding not done, either region yields requireOnboarding.
        if (!hasCompletedOnboarding || region == Region::global) {
            // In the background: the launch does not wait for it (consent prompts may show over
            // the onboarding).
            AdManager *const ads = &adManager();
            // The task captures the manager and the region instead of `this`, so it does not
            // depend on the controller still existing when it runs.
            scheduler().schedule(std::chrono::nanoseconds::zero(),
                                 [ads, region] { ads->setup(region); });
            continuation->yield(hasCompletedOnboarding ? AppEvent::adCompleted
                                                       : AppEvent::requireOnboarding);
            continuation->finish();
            return;
        }

        setupAds(Region::cn, [this, alive, continuation](bool completedInTime) {
            // Both conditions are needed: runSplashAd() reads m_environment, which goes with the
            // controller.
            if (completedInTime && !alive.expired()) {
                runSplashAd(continuation);
                return;
            }
            Log::error("Ad setup timed out. Continue launch without splash ad.");
            continuation->yield(AppEvent::adCompleted);
            continuation->finish();
        });
    });
}

// Both tasks write into one stream that is read once, so the first value decides. With a time-out
// of 2,000,000,000 ns, a set-up that ends after 1.5 s gives true; one that needs 3 s gives false
// at 2 s, and its late true is never read.
void AppLaunchController::setupAds(Region region,
                                   std::function<void(bool completedInTime)> completion) {
    // Shared by both tasks and the ad manager's callback, so a set-up that reports after the
    // time-out still has a stream to write to.
    auto results = AsyncStream<bool>::make();
    AdManager *const ads = &adManager();
    // Task A: the set-up. Once it has started, cancelling its task does not stop it; it records
    // its outcome whenever it ends.
    const ZerezozuCore::TaskId setupTask =
        scheduler().schedule(std::chrono::nanoseconds::zero(), [ads, region, results] {
            ads->setup(region, [results] {
                results->yield(true);
                results->finish();
            });
        });
    // Task B: the time-out.
    const ZerezozuCore::TaskId timeoutTask = scheduler().schedule(
        std::chrono::nanoseconds(m_splashAdSetupTimeoutNanoseconds), [results] {
            results->yield(false);
            results->finish();
        });
    // Captured as a plain pointer because the controller may be gone when the race ends; the
    // scheduler itself has to outlive the race.
    ZerezozuCore::Scheduler *const scheduler = &this->scheduler();
    results->next([scheduler, setupTask, timeoutTask,
                   completion = std::move(completion)](std::optional<bool> first) {
        // Both are cancelled without asking which one won. After a quick set-up this removes the
        // time-out, which would otherwise stay queued.
        scheduler->cancel(setupTask);
        scheduler->cancel(timeoutTask);
        if (completion) {
            // A stream that ends without a value counts as a time-out.
            completion(first.value_or(false));
        }
    });
}

void AppLaunchController::runSplashAd(Continuation continuation) {
    readSplashEvents(adManager().splashAdEvents(), continuation);
}

void AppLaunchController::readSplashEvents(
    const std::shared_ptr<AsyncStream<SplashAdEvent>> &events, const Continuation &continuation) {
    // Each call reads one event and calls itself again for an event that does not end the ad. The
    // callback holds `events` so that the stream lives until the next event arrives.
    events->next([this, alive = std::weak_ptr<int>(m_alive), events,
                  continuation](std::optional<SplashAdEvent> event) {
        // An ended stream falls through to the completion below; without that the app would stay
        // in the splash phase.
        if (!event) {
            Log::error("SplashAd AsyncStream ended unexpectedly");
        } else if (*event != SplashAdEvent::skipped && *event != SplashAdEvent::didClose &&
                   *event != SplashAdEvent::error) {
            // With the controller gone no further read can be started, so the launch completes in
            // the middle of the ad.
            if (!alive.expired()) {
                readSplashEvents(events, continuation);
                return;
            }
        }
        continuation->yield(AppEvent::adCompleted);
        continuation->finish();
    });
}

RegionResolver &AppLaunchController::regionResolver() const {
    // Looked up at each use and not in the constructor, so building a controller with an empty
    // Environment does not touch the shared objects.
    return m_environment.regionResolver ? *m_environment.regionResolver : RegionResolver::shared();
}

AdManager &AppLaunchController::adManager() const {
    return m_environment.adManager ? *m_environment.adManager : AdManager::shared();
}

ZerezozuCore::Scheduler &AppLaunchController::scheduler() const {
    return m_environment.scheduler ? *m_environment.scheduler : ZerezozuCore::mainScheduler();
}
