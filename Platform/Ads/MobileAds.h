#pragma once

#include "Platform/Defaults/UserDefaults.h"

#include <functional>
#include <memory>
#include <optional>

namespace Platform::Ads {

// The global network's client. Main thread.
class MobileAds {
public:
    MobileAds() = default;
    MobileAds(const MobileAds &) = delete;
    MobileAds &operator=(const MobileAds &) = delete;
    virtual ~MobileAds();

    // Starts the client; `completion` runs once it has started, later, on the main thread.
    virtual void start(std::function<void()> completion) = 0;

    static std::shared_ptr<MobileAds> shared();
    // A LocalMobileAds, made on first use.
    static std::shared_ptr<MobileAds> live();
};

// A client with no ads to load: started is all it becomes. It requests nothing.
class LocalMobileAds final : public MobileAds {
public:
    void start(std::function<void()> completion) override;

    bool isStarted() const { return m_started; }

private:
    bool m_started = false;
};

// The privacy settings of the global network's mediation partner. Main thread.
class MediationPrivacySettings {
public:
    MediationPrivacySettings() = default;
    MediationPrivacySettings(const MediationPrivacySettings &) = delete;
    MediationPrivacySettings &operator=(const MediationPrivacySettings &) = delete;
    virtual ~MediationPrivacySettings();

    virtual void setUserConsent(bool consent) = 0;
    virtual void setDoNotSell(bool doNotSell) = 0;

    static std::shared_ptr<MediationPrivacySettings> shared();
    // A StoredMediationPrivacySettings over the app's data, made on first use.
    static std::shared_ptr<MediationPrivacySettings> live();
};

// The partner's settings kept with the app's data (the ads suite's "partnerUserConsent" and
// "partnerDoNotSell"), as its client keeps them; they are sent nowhere.
class StoredMediationPrivacySettings final : public MediationPrivacySettings {
public:
    static constexpr std::string_view userConsentKey = "partnerUserConsent";
    static constexpr std::string_view doNotSellKey = "partnerDoNotSell";

    StoredMediationPrivacySettings() = default;
    explicit StoredMediationPrivacySettings(UserDefaults suite);

    void setUserConsent(bool consent) override;
    void setDoNotSell(bool doNotSell) override;

private:
    void store(std::string_view key, bool value);

    std::optional<UserDefaults> m_suite;
};

} // namespace Platform::Ads
