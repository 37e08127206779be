/*
 * Drives the ad set-up from the stored consent and tracking answers to the start of the region's
 * ad network, with a scripted user and a virtual clock. AdWorld supplies the user, the app's
 * lifecycle and the ad clients that the services end up using. Answers stored before set-up
 * suppress the matching question, and new answers are kept for the next launch. Nothing moves by
 * itself: a test has to advance the clock or run due work, and in the lifecycle test also process
 * Qt events, before it checks a result.
 */
#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Tracking/StoredTrackingManager.h"
#include "Zerezozu/Domain/Services/Ad/AdManager.h"
#include "Zerezozu/Domain/Services/Ad/AdMobService.h"
#include "Zerezozu/Domain/Services/Ad/PangleService.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Services/AdTestSupport.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using AdTestSupport::AdWorld;
using AdTestSupport::ScriptedUser;
using Platform::Ads::ConsentStatus;
using Platform::Tracking::TrackingAuthorizationStatus;
using ShellTestSupport::RecordedLog;
using ShellTestSupport::VirtualTime;

namespace {

// The ad layer's lines, in order.
std::vector<std::string> linesOf(const RecordedLog &log) {
    std::vector<std::string> found;
    for (const std::string &line : log.lines()) {
        for (const char *tag :
             {"[AdManager]", "[AdMobService]", "[PangleService]", "[AdService]"}) {
            // Stops at the first matching tag, so a line that contains two of them is still
            // collected once.
            if (line.find(tag) != std::string::npos) {
                found.push_back(line);
                break;
            }
        }
    }
    return found;
}

// Puts an earlier answer where StoredTrackingManager keeps it, in the form of the status's case
// name. Call it before the set-up starts, as the stored status decides whether the user is asked.
void storeTracking(TrackingAuthorizationStatus status) {
    Platform::UserDefaults::suite(Platform::Tracking::StoredTrackingManager::suiteName)
        ->set(Platform::Tracking::StoredTrackingManager::statusKey,
              std::string(Platform::Tracking::caseName(status)));
}

// The same for the consent status, which is kept in a suite and under a key of its own.
void storeConsent(ConsentStatus status) {
    Platform::UserDefaults::suite("com.larkfen.ads")
        ->set(Platform::Ads::StoredConsentInformation::statusKey,
              std::string(Platform::Ads::caseName(status)));
}

} // namespace

// The whole set-up at a launch, over the app's stored answers, with the user answering after
// two seconds: who is asked, in which order, what is logged and what is kept.
TEST(AdSetupTest, EachRegionAsksWhatIsStillUndecidedInItsOrder) {
    // One launch: the answers stored beforehand, where an empty optional means never asked, then
    // the questions and log lines expected in order, and the statuses that must hold afterwards.
    struct Case {
        const char *name;
        Region region;
        std::optional<TrackingAuthorizationStatus> storedTracking;
        std::optional<ConsentStatus> storedConsent;
        bool allowTracking;
        std::vector<std::string> asked;
        std::vector<std::string> lines;
        TrackingAuthorizationStatus trackingAfter;
        ConsentStatus consentAfter;
    };
    const std::string partner =
        "[info] [AdMobService] Initializing the mediation partner with the user's consent settings";
    const std::string client = "[info] [AdMobService] Initializing the AdMob client";
    const std::string requesting =
        "[info] [AdMobService] Requesting app tracking transparency authorization";
    // The global edition asks for consent before tracking; the Chinese one asks about tracking
    // alone, so its consent status stays unknown. A stored answer removes the question and its log
    // lines, and restricted counts as an answer too. The AdMob service logs its tracking request
    // even when the user is not asked, whereas the [AdService] lines appear only with a real
    // question.
    const Case cases[] = {
        {"global, first launch",
         Region::global,
         std::nullopt,
         std::nullopt,
         true,
         {"consent", "tracking"},
         {"[info] [AdManager] Setup: global", "[info] [AdManager] Init AdMob", partner,
          "[info] [AdMobService] Starting user consent gathering process",
          "[info] [AdMobService] Attempting to present consent form if required",
          "[info] [AdMobService] Consent gathering completed successfully", requesting,
          "[info] [AdService] Request tracking authorization",
          "[info] [AdService] Tracking authorization status: authorized", client,
          "[info] [AdManager] Setup completed"},
         TrackingAuthorizationStatus::authorized,
         ConsentStatus::obtained},
        {"global, consent given earlier, tracking refused now",
         Region::global,
         std::nullopt,
         ConsentStatus::obtained,
         false,
         {"tracking"},
         {"[info] [AdManager] Setup: global", "[info] [AdManager] Init AdMob", partner, requesting,
          "[info] [AdService] Request tracking authorization",
          "[info] [AdService] Tracking authorization status: denied", client,
          "[info] [AdManager] Setup completed"},
         TrackingAuthorizationStatus::denied,
         ConsentStatus::obtained},
        {"global, both answered earlier",
         Region::global,
         TrackingAuthorizationStatus::restricted,
         ConsentStatus::obtained,
         true,
         {},
         {"[info] [AdManager] Setup: global", "[info] [AdManager] Init AdMob", partner, requesting,
          client, "[info] [AdManager] Setup completed"},
         TrackingAuthorizationStatus::restricted,
         ConsentStatus::obtained},
        {"Chinese edition, first launch",
         Region::cn,
         std::nullopt,
         std::nullopt,
         false,
         {"tracking"},
         {"[info] [AdManager] Setup: cn", "[info] [AdManager] Init Pangle",
          "[info] [AdService] Request tracking authorization",
          "[info] [AdService] Tracking authorization status: denied",
          "[info] [PangleService] Successfully initialized Pangle SDK",
          "[info] [AdManager] Setup completed"},
         TrackingAuthorizationStatus::denied,
         ConsentStatus::unknown},
        {"Chinese edition, tracking answered earlier",
         Region::cn,
         TrackingAuthorizationStatus::authorized,
         std::nullopt,
         false,
         {},
         {"[info] [AdManager] Setup: cn", "[info] [AdManager] Init Pangle",
          "[info] [PangleService] Successfully initialized Pangle SDK",
          "[info] [AdManager] Setup completed"},
         TrackingAuthorizationStatus::authorized,
         ConsentStatus::unknown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh storage, clock and world for each row, so that answers kept by one launch cannot
        // silence the questions of the next row.
        TemporaryStorage storage;
        VirtualTime time;
        AdWorld world({.consent = true,
                       .allowTracking = c.allowTracking,
                       .delay = std::chrono::milliseconds(2000)});
        // An empty optional writes nothing, which leaves the status undecided rather than storing
        // a default.
        if (c.storedTracking) {
            storeTracking(*c.storedTracking);
        }
        if (c.storedConsent) {
            storeConsent(*c.storedConsent);
        }
        RecordedLog log;
        AdManager manager(AdManager::liveServiceFactory());
        bool done = false;
        manager.setup(c.region, [&] { done = true; });
        // Before the two-second answer: a row with a question must still be waiting, and a row
        // without one must already be done.
        time.advance(1.5);
        EXPECT_EQ(done, c.asked.empty()) << "a question holds the set-up until it is answered";
        // The clock now stands at 11.5 seconds. The longest row asks two questions one after the
        // other, about four seconds in all, so it ends well within that.
        time.advance(10);
        EXPECT_TRUE(done);
        EXPECT_TRUE(manager.isSetupCompleted());
        // Compares order as well as content: consent has to come before tracking on a first global
        // launch.
        EXPECT_EQ(world.user.asked, c.asked);
        EXPECT_EQ(linesOf(log), c.lines);
        EXPECT_EQ(Platform::Tracking::TrackingManager::shared()->trackingAuthorizationStatus(),
                  c.trackingAfter);
        EXPECT_EQ(Platform::Ads::ConsentInformation::shared()->consentStatus(), c.consentAfter);
        // Each region starts its own network and leaves the other alone: the global one starts the
        // mobile ads client, the Chinese one hands Pangle exactly one configuration.
        EXPECT_EQ(world.mobileAds->isStarted(), c.region == Region::global);
        EXPECT_EQ(world.pangle->configurations.size(), c.region == Region::cn ? 1U : 0U);

        // The next launch finds every answer kept and asks nothing.
        world.user.asked.clear();
        // A new manager has not completed anything yet, so it goes through the whole set-up again,
        // over the answers the first one left behind.
        AdManager nextLaunch(AdManager::liveServiceFactory());
        bool nextDone = false;
        nextLaunch.setup(c.region, [&] { nextDone = true; });
        // The clock does not advance here. Had a question been asked, its two-second answer would
        // be outstanding and nextDone would stay false.
        time.runDue();
        EXPECT_TRUE(nextDone);
        EXPECT_TRUE(world.user.asked.empty());
    }
}

TEST(AdSetupTest, TheConsentStepsFailuresAndTheSecondStartAsTheGlobalProviderSays) {
    // Consent information that answers as scripted.
    class ScriptedConsent final : public Platform::Ads::ConsentInformation {
    public:
        ConsentStatus status = ConsentStatus::required;
        bool updateFails = false;
        ConsentStatus consentStatus() const override { return status; }
        void requestConsentInfoUpdate(const Platform::Ads::ConsentRequestParameters &,
                                      Completion completion) override {
            // Copied now because the callback runs later from the scheduler; it then needs nothing
            // from this object.
            const bool fails = updateFails;
            ZerezozuCore::mainScheduler().schedule(
                std::chrono::nanoseconds::zero(), [completion, fails] {
                    completion(fails ? std::make_exception_ptr(std::runtime_error("offline"))
                                     : nullptr);
                });
        }
        void loadAndPresentIfRequired(Completion completion) override {
            // Changed before the completion is scheduled, so code that runs in the completion
            // already sees the consent as obtained.
            status = ConsentStatus::obtained;
            ZerezozuCore::mainScheduler().schedule(std::chrono::nanoseconds::zero(),
                                                   [completion] { completion(nullptr); });
        }
    };
    struct Case {
        const char *name;
        ConsentStatus status;
        bool updateFails;
        bool started;
        std::size_t consentErrorLines;
    };
    // Only a required status starts the gathering of consent. The first row therefore logs the
    // failed update and starts no ads; in the second the failing update leaves no error line,
    // because the stored status already permits ads.
    const Case cases[] = {
        {"the update fails and ads cannot be requested", ConsentStatus::required, true, false, 1},
        {"the update fails, consent stored earlier", ConsentStatus::notRequired, true, true, 0},
        {"ads can be requested at once", ConsentStatus::obtained, false, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryStorage storage;
        VirtualTime time;
        AdWorld world;
        // Tracking is settled beforehand, which leaves consent as the only open matter. Refused
        // tracking does not keep the ads client from starting, as the last two rows show.
        storeTracking(TrackingAuthorizationStatus::denied);
        auto consent = std::make_shared<ScriptedConsent>();
        consent->status = c.status;
        consent->updateFails = c.updateFails;
        RecordedLog log;
        // Only the consent source is replaced. With no client given here, a start shows up on the
        // client of the AdWorld, which is the one checked below.
        AdMobService service(
            {.consentInformation = consent, .mobileAds = nullptr, .partnerPrivacy = nullptr});
        bool done = false;
        service.setup([&](std::exception_ptr error) {
            // Even when consent cannot be gathered, the set-up ends without an error; the failure
            // is visible in the log and in the client that was not started.
            EXPECT_FALSE(error);
            done = true;
        });
        time.runDue();
        EXPECT_TRUE(done);
        EXPECT_EQ(world.mobileAds->isStarted(), c.started);
        EXPECT_EQ(log.linesContaining("Failed to gather user consent for ads: ").size(),
                  c.consentErrorLines);
        if (c.consentErrorLines > 0) {
            EXPECT_EQ(log.linesContaining("Failed to gather")[0],
                      "[error] 💣 [AdMobService] Failed to gather user consent for ads: offline "
                      "error: unknown error");
        }
        // The opening line of the consent process must appear exactly when the status was
        // required, so the step is skipped in the other rows and does not merely finish quickly.
        EXPECT_EQ(log.linesContaining("Starting user consent gathering process").empty(),
                  c.status != ConsentStatus::required);
    }

    // A second start on one instance returns at once and asks nothing.
    TemporaryStorage storage;
    VirtualTime time;
    // With no delay set, the user never answers, so the first start remains pending for the rest
    // of the test.
    AdWorld world({.delay = std::nullopt});
    RecordedLog log;
    AdMobService service;
    int ended = 0;
    service.startMobileAdsIfNeeded([&] { ++ended; });
    service.startMobileAdsIfNeeded([&] { ++ended; });
    time.runDue();
    // The one callback counted here belongs to the second call, which returned at once; the first
    // is still waiting.
    EXPECT_EQ(ended, 1) << "the first start waits for the unanswered question";
    EXPECT_EQ(world.user.asked, std::vector<std::string>{"tracking"});
    EXPECT_EQ(log.linesContaining("already initialized").size(), 1U);
    // The early return of the second call must not start the client while the tracking question is
    // open.
    EXPECT_FALSE(world.mobileAds->isStarted());
}

// The Chinese network's client is known to report twice, and from its own thread: the set-up goes
// on once, on the main thread.
TEST(AdSetupTest, ADoubleOrCrossThreadCompletionResumesTheSetUpOnceOnTheMainThread) {
    // Reports its result three times per start: twice from another thread, then once on the
    // calling thread.
    class TwiceReportingClient final : public Platform::Ads::PangleAds {
    public:
        explicit TwiceReportingClient(bool fails)
            : m_fails(fails) {}
        void start(const Platform::Ads::PangleConfiguration &, Completion completion) override {
            const std::exception_ptr error =
                m_fails ? std::make_exception_ptr(std::runtime_error("no app id")) : nullptr;
            // Joining at once fixes the order: both reports from the foreign thread arrive before
            // the local one, so the report that counts first comes from the wrong thread.
            std::thread([completion, error] {
                // An empty exception pointer converts to false, so the success flag is true
                // exactly when there is no error.
                completion(!error, error);
                completion(!error, error);
            }).join();
            completion(!error, error);
        }

    private:
        bool m_fails;
    };
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "start fails" : "start succeeds");
        TemporaryStorage storage;
        VirtualTime time;
        AdWorld world;
        // With tracking already answered no question is asked, and the set-up goes on to the
        // client.
        storeTracking(TrackingAuthorizationStatus::authorized);
        RecordedLog log;
        AdManager manager([fails](Region) {
            return std::make_unique<PangleService>(PangleService::Environment{
                .client = std::make_shared<TwiceReportingClient>(fails), .appID = {}});
        });
        int resumed = 0;
        // A default id belongs to no thread, so the comparison below also fails if the callback
        // never runs.
        std::thread::id resumedOn;
        manager.setup(Region::cn, [&] {
            ++resumed;
            resumedOn = std::this_thread::get_id();
        });
        // Gives work handed over to the main scheduler the chance to run; a repeated report that
        // was wrongly passed on would raise the count here.
        time.advance(1);
        EXPECT_EQ(resumed, 1);
        EXPECT_EQ(resumedOn, std::this_thread::get_id());
        // The callback ran in both cases, so it says only that the set-up ended. Whether it
        // succeeded has to be read from the manager.
        EXPECT_EQ(manager.isSetupCompleted(), !fails);
        EXPECT_EQ(log.linesContaining("Successfully initialized Pangle SDK").size(),
                  fails ? 0U : 1U);
        // One line despite three reports: repeated failures must not be logged again.
        EXPECT_EQ(log.linesContaining("Failed to initialize Pangle SDK").size(), fails ? 1U : 0U);
        if (fails) {
            EXPECT_EQ(log.linesContaining("Failed to setup ad manager"),
                      (std::vector<std::string>{
                          "[error] 💣 [AdManager] Failed to setup ad manager error: no app id"}));
        }
    }
}

TEST(AdSetupTest, TheChineseConfigurationReadsTheSettingAndTheKeyWindow) {
    // Answers for the key window with whatever the test puts in dark; an empty optional means
    // there is no answer.
    class Window final : public KeyWindowAppearance {
    public:
        std::optional<bool> dark;
        std::optional<bool> isKeyWindowDark() const override { return dark; }
    };
    TemporaryStorage storage;
    auto window = std::make_shared<Window>();
    // Made before the app id is stored and the window is installed. The later checks on this same
    // object show that configuration() looks both up when it is called.
    PangleService service;
    EXPECT_EQ(service.configuration().appID, "") << "nothing is built in";
    EXPECT_EQ(service.configuration().themeStatus, 0) << "no window";
    Platform::UserDefaults::standard().set(PangleService::appIDKey, "5123456");
    // Held in a local so that the window stays installed while the loop below runs.
    const ZerezozuCore::ServiceSlot<KeyWindowAppearance>::Installation installed(window);
    for (const std::optional<bool> dark :
         {std::optional<bool>(), std::optional<bool>(false), std::optional<bool>(true)}) {
        window->dark = dark;
        const Platform::Ads::PangleConfiguration configuration = service.configuration();
        EXPECT_EQ(configuration.appID, "5123456");
        // A missing answer counts as light: empty and false both give 0, and only true gives 1.
        EXPECT_EQ(configuration.themeStatus, dark.value_or(false) ? 1 : 0);
        EXPECT_EQ(configuration.ageGroup, 0);
        EXPECT_TRUE(configuration.useMediation);
        EXPECT_EQ(configuration.limitPersonalisedAds, 0);
        EXPECT_EQ(configuration.limitProgrammaticAds, 0);
    }
}

// At a cold start the app is not active yet: the question waits for it to become so.
TEST(AdSetupTest, AnUndecidedUserIsAskedOnceTheAppIsActive) {
    TemporaryStorage storage;
    VirtualTime time;
    AdWorld world({.allowTracking = true}, /*active=*/false);
    RecordedLog log;
    // An optional, so that no answer yet can be told apart from a refusal.
    std::optional<bool> authorized;
    ATTHelper::requestTrackingAuthorization([&](bool answer) { authorized = answer; });
    // Neither five seconds of virtual time nor the pending Qt events bring up the question, so it
    // depends on the change of state and not on a delay.
    time.advance(5);
    QCoreApplication::processEvents();
    EXPECT_TRUE(world.user.asked.empty());
    // The waiting request is held here until the app becomes active. It has to be gone afterwards,
    // or a later activation could ask again.
    EXPECT_EQ(ATTHelper::cancellables().size(), 1U);
    EXPECT_EQ(log.linesContaining("Request tracking authorization").size(), 1U);

    world.lifecycle.handleApplicationState(Qt::ApplicationActive);
    // Both queues are run after the change of state: first Qt's events, then the work due on the
    // virtual clock.
    QCoreApplication::processEvents();
    time.runDue();
    EXPECT_EQ(world.user.asked, std::vector<std::string>{"tracking"});
    EXPECT_TRUE(ATTHelper::cancellables().empty());
    EXPECT_EQ(authorized, true);

    // Decided: answered at once, nothing logged, nobody asked.
    std::optional<bool> again;
    // The answer is checked with no queue run in between, so a decided status has to be reported
    // inside the call itself.
    ATTHelper::requestTrackingAuthorization([&](bool answer) { again = answer; });
    EXPECT_EQ(again, true);
    EXPECT_EQ(log.linesContaining("Request tracking authorization").size(), 1U);
    EXPECT_EQ(world.user.asked.size(), 1U);
}
