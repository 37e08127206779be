#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Services/Ad/AdService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Ads {
class PangleAds;
struct PangleConfiguration;
} // namespace Platform::Ads

// What the ad set-up reads of the window the user works in. The screens install one in its
// ServiceSlot for as long as their window exists. Main thread.
class KeyWindowAppearance {
public:
    KeyWindowAppearance() = default;
    KeyWindowAppearance(const KeyWindowAppearance &) = delete;
    KeyWindowAppearance &operator=(const KeyWindowAppearance &) = delete;
    virtual ~KeyWindowAppearance();

    // Whether the active key window shows the dark interface; none without such a window.
    virtual std::optional<bool> isKeyWindowDark() const = 0;
};

// The Chinese region's provider: asks for tracking authorisation, then configures and starts the
// network's client; a failed start fails the set-up. The client's completion may come twice or
// on another thread: the set-up goes on once, on the main thread. Main thread.
class PangleService final : public AdService {
public:
    // The application identifier of the edition's ad account: a setting of the standard
    // defaults, supplied with the app (nothing is built in).
    static constexpr std::string_view appIDKey = "com.larkfen.zerezozu.settings.pangle_app_id";

    struct Environment {
        // None: the process's shared client.
        std::shared_ptr<Platform::Ads::PangleAds> client;
        // None: the setting in the standard defaults.
        std::function<std::string()> appID;
    };

    explicit PangleService(Environment environment = {});
    ~PangleService() override;

    void setup(Completion completion) override;

    // The configuration as the set-up gives it, the key window read now.
    Platform::Ads::PangleConfiguration configuration() const;

    static std::string configuredAppID(const Platform::UserDefaults &userDefaults);

private:
    void startClient(Completion completion);

    Environment m_environment;
};
