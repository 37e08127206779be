/*
 * Provides the process's ads client and the mediation partner's privacy settings, each reached
 * through shared(), which prefers an installed service and otherwise uses the instance from
 * live(). The local client only marks itself started, while the settings write booleans to a
 * defaults suite. Neither one calls the other.
 */
#include "Platform/Ads/MobileAds.h"

#include "Platform/Ads/AdsStorage.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <chrono>
#include <utility>

namespace Platform::Ads {

MobileAds::~MobileAds() = default;
MediationPrivacySettings::~MediationPrivacySettings() = default;

std::shared_ptr<MobileAds> MobileAds::live() {
    static const std::shared_ptr<MobileAds> client = std::make_shared<LocalMobileAds>();
    return client;
}

std::shared_ptr<MobileAds> MobileAds::shared() {
    return ZerezozuCore::ServiceSlot<MobileAds>::installedOr(&MobileAds::live);
}

void LocalMobileAds::start(std::function<void()> completion) {
    // Set before scheduling, so isStarted() is already true when the completion runs; starting
    // again simply schedules the new completion.
    m_started = true;
    ZerezozuCore::mainScheduler().schedule(std::chrono::nanoseconds::zero(), std::move(completion));
}

std::shared_ptr<MediationPrivacySettings> MediationPrivacySettings::live() {
    static const std::shared_ptr<MediationPrivacySettings> settings =
        std::make_shared<StoredMediationPrivacySettings>();
    return settings;
}

std::shared_ptr<MediationPrivacySettings> MediationPrivacySettings::shared() {
    return ZerezozuCore::ServiceSlot<MediationPrivacySettings>::installedOr(
        &MediationPrivacySettings::live);
}

StoredMediationPrivacySettings::StoredMediationPrivacySettings(UserDefaults suite)
    : m_suite(std::move(suite)) {}

void StoredMediationPrivacySettings::setUserConsent(bool consent) {
    store(userConsentKey, consent);
}

void StoredMediationPrivacySettings::setDoNotSell(bool doNotSell) {
    store(doNotSellKey, doNotSell);
}

void StoredMediationPrivacySettings::store(std::string_view key, bool value) {
    // The suite given at construction comes first, then the ads suite as found at this write; with
    // neither, the value is not kept.
    if (std::optional<UserDefaults> suite = m_suite ? m_suite : adsSuite()) {
        suite->set(key, value);
    }
}

} // namespace Platform::Ads
