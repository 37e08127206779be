/*
 * Picks an ad service for a region, starts it and remembers whether that succeeded. The stored
 * factory makes the service, and setup passes it a callback that marks the manager ready only when
 * no error comes back. Splash and interstitial requests show no ad: the splash stream yields
 * skipped and ends, whatever the setup state.
 */
#include "Zerezozu/Domain/Services/Ad/AdManager.h"

#include "Zerezozu/Domain/Services/Ad/AdMobService.h"
#include "Zerezozu/Domain/Services/Ad/PangleService.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <string>
#include <utility>

void NoopAdService::setup(Completion completion) {
    if (completion) {
        completion(nullptr);
    }
}

AdManager &AdManager::shared() {
    static AdManager manager(liveServiceFactory());
    return manager;
}

AdManager::ServiceFactory AdManager::noopServiceFactory() {
    return [](Region) { return std::make_unique<NoopAdService>(); };
}

AdManager::ServiceFactory AdManager::liveServiceFactory() {
    return [](Region region) -> std::unique_ptr<AdService> {
        if (region == Region::global) {
            Log::info("Init AdMob");
            return std::make_unique<AdMobService>();
        }
        Log::info("Init Pangle");
        return std::make_unique<PangleService>();
    };
}

AdManager::AdManager(ServiceFactory makeService)
    : m_makeService(std::move(makeService)) {}

AdManager::~AdManager() = default;

void AdManager::setServiceFactory(ServiceFactory makeService) {
    m_makeService = std::move(makeService);
}

void AdManager::setup(Region region, std::function<void()> completion) {
    // After one success, later calls only run their completion, even for another region. After a
    // failure the flag stays false, so the next call makes a new service.
    if (m_isSetupCompleted) {
        if (completion) {
            completion();
        }
        return;
    }
    Log::info("Setup: " + std::string(rawValue(region)));
    std::shared_ptr<AdService> service =
        m_makeService ? std::shared_ptr<AdService>(m_makeService(region)) : nullptr;
    // An empty factory and one that returns null both end up here.
    if (!service) {
        service = std::make_shared<NoopAdService>();
    }
    m_adService = service;

    // Once m_alive is gone the callback returns before it touches this, and the caller's
    // completion is not run.
    const std::weak_ptr<int> alive = m_alive;
    service->setup(
        [this, alive, service, completion = std::move(completion)](std::exception_ptr error) {
            if (alive.expired()) {
                return;
            }
            if (!error) {
                m_isSetupCompleted = true;
                Log::info("Setup completed");
            } else {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception &failure) {
                    Log::error("Failed to setup ad manager", &failure);
                } catch (...) {
                    Log::error("Failed to setup ad manager");
                }
            }
            // Runs after failure as well, so a caller learns that setup ended, not that it worked.
            if (completion) {
                completion();
            }
        });
}

std::shared_ptr<AsyncStream<SplashAdEvent>> AdManager::splashAdEvents() {
    if (!m_isSetupCompleted) {
        Log::info("Skip splash ad because ad setup is not completed");
    }
    auto stream = AsyncStream<SplashAdEvent>::make();
    stream->yield(SplashAdEvent::skipped);
    stream->finish();
    return stream;
}

void AdManager::recordPositiveAction(ToolType) {}

bool AdManager::showInterstitialIfNeeded(ToolType) {
    return false;
}
