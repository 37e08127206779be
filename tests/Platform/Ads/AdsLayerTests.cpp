/*
 * Exercises tracking permission, ad consent and the start of the local ads client. The first two
 * deliver their answers through the main scheduler, which is virtual here, so a callback arrives
 * only when a test runs the due work. A scripted user is installed in a service slot to play the
 * window, and an empty slot plays an app without one. The ads client reports from a thread of its
 * own instead, so its test polls in real time.
 */
#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Ads/PangleAds.h"
#include "Platform/Tracking/StoredTrackingManager.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryStorage.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

using Platform::Ads::ConsentStatus;
using Platform::Ads::StoredConsentInformation;
using Platform::Tracking::StoredTrackingManager;
using Platform::Tracking::TrackingAuthorizationStatus;

namespace {

// Puts a virtual scheduler in the main scheduler's place for the object's lifetime. The destructor
// resets the slot to null rather than to an earlier scheduler, so two of these must not overlap.
class MainScheduler {
public:
    MainScheduler() { ZerezozuCore::setMainScheduler(&scheduler); }
    ~MainScheduler() { ZerezozuCore::setMainScheduler(nullptr); }
    // Advancing by zero runs what is already due without moving the clock.
    void runDue() { scheduler.advance(std::chrono::nanoseconds::zero()); }
    ZerezozuCore::VirtualScheduler scheduler;
};

// The user at the windows: answers every question at once, as scripted.
class AnsweringUser final : public Platform::Tracking::TrackingPrompt,
                            public Platform::Ads::ConsentPrompt {
public:
    explicit AnsweringUser(bool yes)
        : m_yes(yes) {}
    void askForTracking(std::function<void(bool)> answer) override {
        ++asked;
        // The answer is given before this returns, so a delay seen by the requester comes from the
        // manager and not from the prompt.
        answer(m_yes);
    }
    void askForConsent(std::function<void(bool)> answer) override {
        ++asked;
        answer(m_yes);
    }
    // Counts questions of both kinds together; each test installs the user for one kind only, so
    // the number stays unambiguous.
    int asked = 0;

private:
    bool m_yes;
};

// Makes one request and returns its answer, or nullopt if none came once the due work had run. The
// callback writes to a local by reference, so the due work has to run before this returns.
std::optional<TrackingAuthorizationStatus> request(MainScheduler &main) {
    std::optional<TrackingAuthorizationStatus> answer;
    // The manager is a temporary, gone at the end of this statement, so the pending answer must
    // not depend on it staying alive.
    StoredTrackingManager().requestTrackingAuthorization(
        [&](TrackingAuthorizationStatus status) { answer = status; });
    EXPECT_FALSE(answer) << "never before the request returns";
    main.runDue();
    return answer;
}

} // namespace

// The answer is kept with the app's data: once given it is the status, and nobody is asked
// again. Without a window nothing is kept; the preset answers in the user's place.
TEST(TrackingManagerTest, TheAnswerIsKeptAsTheStatusAndNeverAskedAgain) {
    struct Case {
        const char *name;
        std::optional<std::string> preset;
        // What the user would say if asked. In the two rows with a valid preset it differs from
        // the preset: "authorized" is paired with a refusal, so an answer taken from the user by
        // mistake would show as denied.
        std::optional<bool> userAllows;
        TrackingAuthorizationStatus answer;
        int asked;
    };
    const Case cases[] = {
        {"the user allows", std::nullopt, true, TrackingAuthorizationStatus::authorized, 1},
        {"the user refuses", std::nullopt, false, TrackingAuthorizationStatus::denied, 1},
        {"preset restricted", "restricted", true, TrackingAuthorizationStatus::restricted, 0},
        {"preset authorized", "authorized", false, TrackingAuthorizationStatus::authorized, 0},
        {"a preset of no status is ignored", "maybe", false, TrackingAuthorizationStatus::denied,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Storage is new for each row; an answer kept by the row before would break the
        // notDetermined check below.
        TemporaryStorage storage;
        MainScheduler main;
        ScopedEnvironment preset("WHEELWISE_TRACKING", c.preset);
        auto user = std::make_shared<AnsweringUser>(c.userAllows.value_or(false));
        // The slot holds the user only while this object lives. The test keeps its own pointer in
        // order to read the count afterwards.
        const ZerezozuCore::ServiceSlot<Platform::Tracking::TrackingPrompt>::Installation installed(
            std::static_pointer_cast<Platform::Tracking::TrackingPrompt>(user));
        // Holds for the preset rows too: a preset takes effect when a request is made, not before.
        EXPECT_EQ(StoredTrackingManager().trackingAuthorizationStatus(),
                  TrackingAuthorizationStatus::notDetermined);
        EXPECT_EQ(request(main), c.answer);
        EXPECT_EQ(StoredTrackingManager().trackingAuthorizationStatus(), c.answer);
        // The second request must give the same answer and leave the count as it was, at 1 for the
        // asked rows and 0 for the preset ones.
        EXPECT_EQ(request(main), c.answer);
        EXPECT_EQ(user->asked, c.asked) << "asked once at most";
    }

    // No window to ask in: not determined, nothing kept.
    TemporaryStorage storage;
    // The installations ended with the loop, so the prompt slot is empty from here on.
    MainScheduler main;
    ScopedEnvironment noPreset("WHEELWISE_TRACKING", std::nullopt);
    EXPECT_EQ(request(main), TrackingAuthorizationStatus::notDetermined);
    EXPECT_EQ(StoredTrackingManager().trackingAuthorizationStatus(),
              TrackingAuthorizationStatus::notDetermined);
}

// Walks one consent object from unknown, through required, to obtained. The order matters: the
// update makes consent required, the first form fails for want of a window, and only then is a
// user installed to answer the second.
TEST(ConsentInformationTest, ConsentIsRequiredUntilTheFormIsAnsweredOnce) {
    TemporaryStorage storage;
    MainScheduler main;
    ScopedEnvironment noPreset("WHEELWISE_TRACKING", std::nullopt);
    StoredConsentInformation consent;
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::unknown);
    EXPECT_FALSE(consent.canRequestAds());

    std::vector<std::string> outcomes;
    // Turns each completion into text: "ok" for a null error, otherwise the exception's message.
    // Rethrowing is the way to reach the object behind an exception_ptr.
    const auto record = [&](std::exception_ptr error) {
        try {
            if (error) {
                std::rethrow_exception(error);
            }
            outcomes.push_back("ok");
        } catch (const std::exception &failure) {
            outcomes.push_back(failure.what());
        }
    };
    consent.requestConsentInfoUpdate({}, record);
    main.runDue();
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::required);

    // No window: the form cannot be shown, and consent stays required.
    consent.loadAndPresentIfRequired(record);
    main.runDue();
    EXPECT_EQ(outcomes.back(), "There is no window to show the consent form in.");
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::required);

    // The user refuses on purpose: the status must become obtained because the form was answered,
    // not because the answer was yes.
    auto user = std::make_shared<AnsweringUser>(false);
    const ZerezozuCore::ServiceSlot<Platform::Ads::ConsentPrompt>::Installation installed(
        std::static_pointer_cast<Platform::Ads::ConsentPrompt>(user));
    consent.loadAndPresentIfRequired(record);
    main.runDue();
    EXPECT_EQ(outcomes.back(), "ok");
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::obtained) << "answered, either way";
    EXPECT_TRUE(consent.canRequestAds());

    // Kept: a later update and form ask nothing.
    consent.requestConsentInfoUpdate({}, record);
    consent.loadAndPresentIfRequired(record);
    main.runDue();
    EXPECT_EQ(user->asked, 1);
    // A new object reports the same status, so the status is kept outside the instance that asked.
    EXPECT_EQ(StoredConsentInformation().consentStatus(), ConsentStatus::obtained);
}

// The one identifier accepted here is seven digits long. The others fail for being empty, one
// digit short, one digit long, or for holding a letter among seven characters.
TEST(PangleAdsTest, TheLocalClientChecksItsIdentifierAndReportsFromAWorkerThread) {
    for (const auto &[appID, succeeds] :
         std::vector<std::pair<std::string, bool>>{{"5123456", true},
                                                   {"", false},
                                                   {"512345", false},
                                                   {"51234567", false},
                                                   {"51a3456", false}}) {
        SCOPED_TRACE(appID);
        Platform::Ads::LocalPangleAds client;
        // The flags are atomic because the callback sets them on another thread. The plain thread
        // id is written before done is set and read only after done is seen, which orders the two
        // accesses.
        std::atomic<bool> done = false;
        std::atomic<bool> success = false;
        std::thread::id reportedOn;
        client.start({.appID = appID}, [&](bool ok, std::exception_ptr error) {
            reportedOn = std::this_thread::get_id();
            success = ok && !error;
            done = true;
        });
        // Polls up to 500 times with 2 ms between, so it gives up after about a second.
        for (int i = 0; i < 500 && !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(done);
        EXPECT_EQ(success, succeeds);
        EXPECT_NE(reportedOn, std::this_thread::get_id());
        // The configuration is kept even when the identifier was refused.
        EXPECT_EQ(client.configuration()->appID, appID);
    }
}
