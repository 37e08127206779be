#pragma once

#include "Zerezozu/Domain/Services/Ad/AdService.h"

#include <functional>
#include <memory>

namespace Platform::Ads {
class ConsentInformation;
class MediationPrivacySettings;
class MobileAds;
} // namespace Platform::Ads

// The global region's provider: applies the mediation partner's privacy settings, gathers the
// user's consent when it is still needed, asks for tracking authorisation and starts the
// network's client once. Its set-up never fails. Main thread.
class AdMobService final : public AdService {
public:
    // The network's components; none: the process's shared ones.
    struct Environment {
        std::shared_ptr<Platform::Ads::ConsentInformation> consentInformation;
        std::shared_ptr<Platform::Ads::MobileAds> mobileAds;
        std::shared_ptr<Platform::Ads::MediationPrivacySettings> partnerPrivacy;
    };

    explicit AdMobService(Environment environment = {});
    ~AdMobService() override;

    void setup(Completion completion) override;

    // The consent information update, then the consent form when it is required; ends with the
    // error of either.
    void gatherConsent(std::function<void(std::exception_ptr error)> completion);
    // Tracking authorisation, then the client's start; at most once per instance (a later call
    // returns at once).
    void startMobileAdsIfNeeded(std::function<void()> completion);

    bool isMobileAdsStartCalled() const { return m_isMobileAdsStartCalled; }

private:
    Environment m_environment;
    bool m_isMobileAdsStartCalled = false;
};
