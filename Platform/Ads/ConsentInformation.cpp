/*
 * Keeps the ads consent status as text in a defaults suite and moves it from unknown to required
 * to obtained. An update request writes the first step; an answer to the form, from the preset or
 * the installed prompt, writes the second. The update has to come first, because presenting skips
 * the form while the status is still unknown. Results and failures reach the caller through
 * completions run by the main scheduler.
 */
#include "Platform/Ads/ConsentInformation.h"

#include "Platform/Ads/AdsError.h"
#include "Platform/Ads/AdsStorage.h"
#include "Platform/Tracking/TrackingAuthorizationStatus.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <chrono>
#include <string>
#include <utility>

namespace Platform::Ads {

namespace {

constexpr ConsentStatus allStatuses[] = {ConsentStatus::unknown, ConsentStatus::required,
                                         ConsentStatus::notRequired, ConsentStatus::obtained};

// Later, on the main thread: the component never completes before its call returns.
void completeLater(ConsentInformation::Completion completion, std::exception_ptr error = nullptr) {
    ZerezozuCore::mainScheduler().schedule(
        std::chrono::nanoseconds::zero(),
        [completion = std::move(completion), error] { completion(error); });
}

// False both when there is no suite and when the write reports failure, so callers handle the two
// alike.
bool store(std::optional<UserDefaults> suite, std::string_view key, DefaultsValue value) {
    return suite && suite->set(key, std::move(value));
}

} // namespace

std::string_view caseName(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::unknown:
        return "unknown";
    case ConsentStatus::required:
        return "required";
    case ConsentStatus::notRequired:
        return "notRequired";
    case ConsentStatus::obtained:
        return "obtained";
    }
    return "unknown";
}

ConsentPrompt::~ConsentPrompt() = default;
ConsentInformation::~ConsentInformation() = default;

// A refusal also ends in obtained, so this can be true after the user said no; the choice itself
// is kept under consentKey.
bool ConsentInformation::canRequestAds() const {
    const ConsentStatus status = consentStatus();
    return status == ConsentStatus::obtained || status == ConsentStatus::notRequired;
}

std::shared_ptr<ConsentInformation> ConsentInformation::live() {
    static const std::shared_ptr<ConsentInformation> information =
        std::make_shared<StoredConsentInformation>();
    return information;
}

std::shared_ptr<ConsentInformation> ConsentInformation::shared() {
    return ZerezozuCore::ServiceSlot<ConsentInformation>::installedOr(&ConsentInformation::live);
}

StoredConsentInformation::StoredConsentInformation(UserDefaults suite)
    : m_suite(std::move(suite)) {}

std::optional<UserDefaults> StoredConsentInformation::suite() const {
    // A suite given at construction wins; otherwise the ads suite is looked up again on each call.
    return m_suite ? m_suite : adsSuite();
}

ConsentStatus StoredConsentInformation::consentStatus() const {
    const std::optional<UserDefaults> defaults = suite();
    const std::optional<std::string> stored = defaults ? defaults->string(statusKey) : std::nullopt;
    // Saved text is matched against the same names that are written, so changing a name makes
    // statuses already saved under it read as unknown.
    for (const ConsentStatus status : allStatuses) {
        if (stored && caseName(status) == *stored) {
            return status;
        }
    }
    return ConsentStatus::unknown;
}

void StoredConsentInformation::requestConsentInfoUpdate(const ConsentRequestParameters &,
                                                        Completion completion) {
    // Only unknown is replaced, so an update leaves an earlier answer in place and succeeds
    // without writing.
    if (consentStatus() == ConsentStatus::unknown &&
        !store(suite(), statusKey, std::string(caseName(ConsentStatus::required)))) {
        completeLater(std::move(completion), std::make_exception_ptr(AdsError(
                                                 "The consent information could not be saved.")));
        return;
    }
    completeLater(std::move(completion));
}

void StoredConsentInformation::loadAndPresentIfRequired(Completion completion) {
    if (consentStatus() != ConsentStatus::required) {
        completeLater(std::move(completion));
        return;
    }
    // The completion is copied rather than moved because the branch without a prompt still needs
    // it. The suite is fixed here, so a late answer goes to the one in use when the form was
    // requested.
    auto answered = [defaults = suite(), completion](bool consent) {
        // The choice is written before the status, and && stops at the first failure, so obtained
        // is not written unless the choice was saved. If only the status write fails, the form can
        // be asked for again.
        const bool saved =
            store(defaults, consentKey, consent) &&
            store(defaults, statusKey, std::string(caseName(ConsentStatus::obtained)));
        completeLater(completion,
                      saved ? nullptr
                            : std::make_exception_ptr(AdsError("The consent could not be saved.")));
    };
    // Checked before the prompt, so a preset answer works with no prompt installed; any preset
    // other than authorized is stored as a refusal.
    if (const auto preset = Tracking::presetAnswer()) {
        answered(*preset == Tracking::TrackingAuthorizationStatus::authorized);
        return;
    }
    const std::shared_ptr<ConsentPrompt> prompt =
        ZerezozuCore::ServiceSlot<ConsentPrompt>::installed();
    if (!prompt) {
        completeLater(std::move(completion),
                      std::make_exception_ptr(AdsError("There is no window to show the consent "
                                                       "form in.")));
        return;
    }
    prompt->askForConsent(std::move(answered));
}

} // namespace Platform::Ads
