#pragma once

#include "Platform/Defaults/UserDefaults.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Platform::Ads {

// Where the user stands on consent for ads: not yet known, asked for and not yet given, not
// needed, or given (the user answered the consent form, either way).
enum class ConsentStatus {
    unknown,
    required,
    notRequired,
    obtained,
};

std::string_view caseName(ConsentStatus status);

// What a consent information update is asked with; the defaults set nothing.
struct ConsentRequestParameters {};

// Where the consent form is shown: the app's consent window. Installed in its ServiceSlot by the
// screens for as long as they can show it. Main thread.
class ConsentPrompt {
public:
    ConsentPrompt() = default;
    ConsentPrompt(const ConsentPrompt &) = delete;
    ConsentPrompt &operator=(const ConsentPrompt &) = delete;
    virtual ~ConsentPrompt();

    // Shows the form; `answer` runs once, on the main thread, with the user's choice (true:
    // consent).
    virtual void askForConsent(std::function<void(bool consent)> answer) = 0;
};

// The global network's consent component. Main thread; completions run later on the main
// thread, with no error on success.
class ConsentInformation {
public:
    using Completion = std::function<void(std::exception_ptr error)>;

    ConsentInformation() = default;
    ConsentInformation(const ConsentInformation &) = delete;
    ConsentInformation &operator=(const ConsentInformation &) = delete;
    virtual ~ConsentInformation();

    virtual ConsentStatus consentStatus() const = 0;
    // Whether ads may be requested: consent given or not needed. Read afresh each time.
    bool canRequestAds() const;

    // Brings the consent status up to date.
    virtual void requestConsentInfoUpdate(const ConsentRequestParameters &parameters,
                                          Completion completion) = 0;
    // Shows the consent form when the status requires it, and completes once it was answered;
    // completes at once otherwise.
    virtual void loadAndPresentIfRequired(Completion completion) = 0;

    // The consent information of this process: the one installed in its ServiceSlot, else the
    // live one.
    static std::shared_ptr<ConsentInformation> shared();
    // A StoredConsentInformation over the app's data, made on first use.
    static std::shared_ptr<ConsentInformation> live();
};

// Consent kept with the app's data. Nothing here knows where the user is, so an update finds
// consent required until the user has answered the form once; the answer stays. The form is
// the installed ConsentPrompt; the preset tracking answer (WHEELWISE_TRACKING) answers it in
// the user's place (authorized: consent); with neither, loading the form fails.
class StoredConsentInformation final : public ConsentInformation {
public:
    static constexpr std::string_view statusKey = "consentStatus";
    static constexpr std::string_view consentKey = "consent";

    // Over the suite of the app's data as it is at each call.
    StoredConsentInformation() = default;
    explicit StoredConsentInformation(UserDefaults suite);

    ConsentStatus consentStatus() const override;
    void requestConsentInfoUpdate(const ConsentRequestParameters &parameters,
                                  Completion completion) override;
    void loadAndPresentIfRequired(Completion completion) override;

private:
    std::optional<UserDefaults> suite() const;

    std::optional<UserDefaults> m_suite;
};

} // namespace Platform::Ads
