#pragma once

#include "Zerezozu/Domain/Models/Region.h"
#include "Zerezozu/Domain/Models/ToolType.h"
#include "Zerezozu/Domain/Services/Ad/AdService.h"
#include "Zerezozu/Domain/Utilities/AsyncStream.h"

#include <functional>
#include <memory>

// A provider that has nothing to set up: the one in place before the first set-up run.
class NoopAdService final : public AdService {
public:
    void setup(Completion completion) override;
};

// The ad layer's entry point: sets up the region's ad provider at launch and offers the
// launch's splash-ad events. Main thread.
class AdManager {
public:
    // Makes the provider of a region; injectable so that tests and a later ad network can bring
    // their own.
    using ServiceFactory = std::function<std::unique_ptr<AdService>(Region)>;

    static AdManager &shared();

    // Providers that do nothing, for either region.
    static ServiceFactory noopServiceFactory();
    // The region's network: AdMobService for global, PangleService for cn (logs "Init AdMob" or
    // "Init Pangle"). The shared manager's factory.
    static ServiceFactory liveServiceFactory();

    explicit AdManager(ServiceFactory makeService = noopServiceFactory());
    AdManager(const AdManager &) = delete;
    AdManager &operator=(const AdManager &) = delete;
    ~AdManager();

    void setServiceFactory(ServiceFactory makeService);

    // Sets up the region's provider once per process: returns at once after a completed set-up;
    // otherwise makes a new provider and awaits its set-up. A failure is logged, not passed on.
    // `completion` runs when the set-up has ended, either way.
    void setup(Region region, std::function<void()> completion = {});

    // Yields `skipped` once and ends; logs first when the set-up has not completed.
    std::shared_ptr<AsyncStream<SplashAdEvent>> splashAdEvents();

    // The tools report a result; nothing to do without ads.
    void recordPositiveAction(ToolType tool);
    // Shows nothing: false.
    bool showInterstitialIfNeeded(ToolType tool);

    bool isSetupCompleted() const { return m_isSetupCompleted; }
    const AdService &adService() const { return *m_adService; }

private:
    ServiceFactory m_makeService;
    // Shared so that a run still awaiting its provider keeps it alive when a second run replaces
    // it.
    std::shared_ptr<AdService> m_adService = std::make_shared<NoopAdService>();
    bool m_isSetupCompleted = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
