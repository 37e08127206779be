#pragma once

#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Ads/MobileAds.h"
#include "Platform/Ads/PangleAds.h"
#include "Platform/AppLifecycle/AppLifecycle.h"
#include "Platform/Tracking/TrackingManager.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "tests/Support/ScopedEnvironment.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace AdTestSupport {

// How the user answers the ad windows, after a delay of virtual time (none: never).
struct UserScript {
    bool consent = true;
    bool allowTracking = true;
    std::optional<std::chrono::milliseconds> delay = std::chrono::milliseconds(0);
};

// The user at the ad windows: each question is noted and answered as scripted.
class ScriptedUser final : public Platform::Ads::ConsentPrompt,
                           public Platform::Tracking::TrackingPrompt {
public:
    using Script = UserScript;

    explicit ScriptedUser(Script script = {})
        : m_script(script)
        , m_consentInstallation(static_cast<Platform::Ads::ConsentPrompt &>(*this))
        , m_trackingInstallation(static_cast<Platform::Tracking::TrackingPrompt &>(*this)) {}

    void askForConsent(std::function<void(bool)> answer) override {
        asked.push_back("consent");
        reply(std::move(answer), m_script.consent);
    }
    void askForTracking(std::function<void(bool)> answer) override {
        asked.push_back("tracking");
        reply(std::move(answer), m_script.allowTracking);
    }

    std::vector<std::string> asked;

private:
    void reply(std::function<void(bool)> answer, bool value) {
        if (!m_script.delay) {
            return;
        }
        ZerezozuCore::mainScheduler().schedule(*m_script.delay, [answer, value] { answer(value); });
    }

    Script m_script;
    ZerezozuCore::ServiceSlot<Platform::Ads::ConsentPrompt>::Installation m_consentInstallation;
    ZerezozuCore::ServiceSlot<Platform::Tracking::TrackingPrompt>::Installation
        m_trackingInstallation;
};

// The Chinese network's client, answering as scripted: each completion (an error or none) on
// the main scheduler, or from a thread of its own.
class ScriptedPangleAds final : public Platform::Ads::PangleAds {
public:
    void start(const Platform::Ads::PangleConfiguration &configuration,
               Completion completion) override {
        configurations.push_back(configuration);
        ZerezozuCore::mainScheduler().schedule(std::chrono::nanoseconds::zero(),
                                               [completion] { completion(true, nullptr); });
    }

    std::vector<Platform::Ads::PangleConfiguration> configurations;
};

// The app as the ad set-up sees it: active (or not), with the user's windows unanswered by
// any preset, and its client of the Chinese network scripted.
class AdWorld {
public:
    explicit AdWorld(UserScript script = {}, bool active = true)
        : user(script)
        , lifecycle(active ? Qt::ApplicationActive : Qt::ApplicationInactive) {}

    ScopedEnvironment noPreset{"WHEELWISE_TRACKING", std::nullopt};
    ScriptedUser user;
    Platform::AppLifecycle lifecycle;
    ZerezozuCore::ServiceSlot<Platform::AppLifecycle>::Installation lifecycleInstallation{
        lifecycle};
    std::shared_ptr<ScriptedPangleAds> pangle = std::make_shared<ScriptedPangleAds>();
    ZerezozuCore::ServiceSlot<Platform::Ads::PangleAds>::Installation pangleInstallation{pangle};
    // Fresh each test: the live ones keep nothing but their storage, which is the test's home.
    std::shared_ptr<Platform::Ads::LocalMobileAds> mobileAds =
        std::make_shared<Platform::Ads::LocalMobileAds>();
    ZerezozuCore::ServiceSlot<Platform::Ads::MobileAds>::Installation mobileAdsInstallation{
        std::static_pointer_cast<Platform::Ads::MobileAds>(mobileAds)};
};

} // namespace AdTestSupport
