/*
 * Runs the global region's ad set-up as a chain of callbacks: partner settings, consent where ads
 * may not be requested yet, tracking authorisation, then the client's start. setup picks the links
 * that are needed, gatherConsent does the consent part and startMobileAdsIfNeeded the last two.
 * The callbacks hold a plain pointer to the service, so its owner must keep it until the chain has
 * ended.
 */
#include "Zerezozu/Domain/Services/Ad/AdMobService.h"

#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Ads/MobileAds.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Rethrowing is the way to reach the text inside an exception_ptr. The pointer must not be null;
// setup checks that before it calls.
std::string localizedDescription(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        return failure.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

AdMobService::AdMobService(Environment environment)
    : m_environment(std::move(environment)) {
    // Each component is filled in by itself, so an environment may bring one and take the shared
    // ones for the rest.
    if (!m_environment.consentInformation) {
        m_environment.consentInformation = Platform::Ads::ConsentInformation::shared();
    }
    if (!m_environment.mobileAds) {
        m_environment.mobileAds = Platform::Ads::MobileAds::shared();
    }
    if (!m_environment.partnerPrivacy) {
        m_environment.partnerPrivacy = Platform::Ads::MediationPrivacySettings::shared();
    }
}

AdMobService::~AdMobService() = default;

void AdMobService::setup(Completion completion) {
    Log::info("Initializing the mediation partner with the user's consent settings");
    // Set before consent is gathered, and to consent given whatever the user answers: that is
    // the order and the values this set-up has always used. The settings stay on the device.
    m_environment.partnerPrivacy->setUserConsent(true);
    m_environment.partnerPrivacy->setDoNotSell(false);

    // Asks canRequestAds again because gathering may have changed the answer. When ads are still
    // not allowed the set-up ends without an error and the client is not started.
    auto startIfAllowed = [this, completion = std::move(completion)] {
        if (!m_environment.consentInformation->canRequestAds()) {
            completion(nullptr);
            return;
        }
        startMobileAdsIfNeeded([completion] { completion(nullptr); });
    };
    if (m_environment.consentInformation->canRequestAds()) {
        startIfAllowed();
        return;
    }
    // An error is logged only: the check in startIfAllowed, not the outcome of gathering, decides
    // whether the client starts.
    gatherConsent([startIfAllowed = std::move(startIfAllowed)](std::exception_ptr error) {
        if (error) {
            Log::error("Failed to gather user consent for ads: " + localizedDescription(error));
        }
        startIfAllowed();
    });
}

void AdMobService::gatherConsent(std::function<void(std::exception_ptr error)> completion) {
    Log::info("Starting user consent gathering process");
    const Platform::Ads::ConsentRequestParameters parameters;
    m_environment.consentInformation->requestConsentInfoUpdate(
        parameters, [this, completion = std::move(completion)](std::exception_ptr error) {
            // A failed update skips the form, so `completion` gets one error, from the step that
            // failed first.
            if (error) {
                completion(error);
                return;
            }
            Log::info("Attempting to present consent form if required");
            m_environment.consentInformation->loadAndPresentIfRequired(
                [completion](std::exception_ptr formError) {
                    if (formError) {
                        completion(formError);
                        return;
                    }
                    Log::info("Consent gathering completed successfully");
                    completion(nullptr);
                });
        });
}

void AdMobService::startMobileAdsIfNeeded(std::function<void()> completion) {
    if (m_isMobileAdsStartCalled) {
        Log::info("The AdMob client is already initialized");
        completion();
        return;
    }
    // Raised before the question, not after the start: a second call while the user is still
    // deciding completes at once instead of starting the client again.
    m_isMobileAdsStartCalled = true;
    Log::info("Requesting app tracking transparency authorization");
    ATTHelper::requestTrackingAuthorization(
        [this, completion = std::move(completion)](bool /*authorized*/) {
            // The answer is ignored here: the client starts whether or not tracking was
            // authorised.
            Log::info("Initializing the AdMob client");
            m_environment.mobileAds->start(completion);
        });
}
