/*
 * Sets up the Chinese region's provider in two steps: the tracking question, then the client's
 * start with a configuration built at that moment. Between the steps the completion is moved
 * along; once the client starts, it is shared with the callbacks, which return to the main thread
 * before they touch it. The service must live until the tracking answer has come, because that
 * callback uses it.
 */
#include "Zerezozu/Domain/Services/Ad/PangleService.h"

#include "Platform/Ads/PangleAds.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <chrono>
#include <stdexcept>
#include <utility>

KeyWindowAppearance::~KeyWindowAppearance() = default;

PangleService::PangleService(Environment environment)
    : m_environment(std::move(environment)) {
    if (!m_environment.client) {
        m_environment.client = Platform::Ads::PangleAds::shared();
    }
    // Wrapped in a function so that the setting is read when a configuration is built, not when
    // the service is made.
    if (!m_environment.appID) {
        m_environment.appID = [] { return configuredAppID(Platform::UserDefaults::standard()); };
    }
}

PangleService::~PangleService() = default;

std::string PangleService::configuredAppID(const Platform::UserDefaults &userDefaults) {
    return userDefaults.string(appIDKey).value_or(std::string());
}

Platform::Ads::PangleConfiguration PangleService::configuration() const {
    const std::shared_ptr<KeyWindowAppearance> keyWindow =
        ZerezozuCore::ServiceSlot<KeyWindowAppearance>::installed();
    // Light is the fallback both when no appearance is installed and when there is no active key
    // window.
    const bool dark = keyWindow && keyWindow->isKeyWindowDark().value_or(false);
    return Platform::Ads::PangleConfiguration{
        .appID = m_environment.appID(),
        .ageGroup = 0,
        .useMediation = true,
        .themeStatus = dark ? 1 : 0,
        .limitPersonalisedAds = 0,
        .limitProgrammaticAds = 0,
    };
}

// The answer does not matter to the start, only its arrival. The lambda is mutable because it
// moves the stored completion out, which it can do once.
void PangleService::setup(Completion completion) {
    ATTHelper::requestTrackingAuthorization(
        [this, completion = std::move(completion)](bool /*authorized*/) mutable {
            startClient(std::move(completion));
        });
}

void PangleService::startClient(Completion completion) {
    // Read and set on the main thread only: the first completion that reaches it resumes the
    // set-up, any later one is dropped.
    auto resumed = std::make_shared<bool>(false);
    auto resume = std::make_shared<Completion>(std::move(completion));
    // The client's callback captures no pointer to the service, only the two shared values, so it
    // can still finish after the service is gone.
    m_environment.client->start(
        configuration(), [resumed, resume](bool /*success*/, std::exception_ptr error) {
            // Any thread: only the hop to the main thread happens here.
            ZerezozuCore::mainScheduler().schedule(
                std::chrono::nanoseconds::zero(), [resumed, resume, error] {
                    // If the client completes twice, two hops are queued and run in turn: the
                    // first sets the flag, the second stops here, before logging or resuming. No
                    // lock is needed as both run on the main thread.
                    if (*resumed) {
                        return;
                    }
                    *resumed = true;
                    if (error) {
                        try {
                            std::rethrow_exception(error);
                        } catch (const std::exception &failure) {
                            Log::error("Failed to initialize Pangle SDK", &failure);
                        } catch (...) {
                            Log::error("Failed to initialize Pangle SDK");
                        }
                    } else {
                        Log::info("Successfully initialized Pangle SDK");
                    }
                    (*resume)(error);
                });
        });
}
