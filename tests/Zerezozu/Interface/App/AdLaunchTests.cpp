#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Tracking/TrackingManager.h"
#include "Zerezozu/Domain/Services/Ad/AdManager.h"
#include "Zerezozu/Interface/App/AppLaunchController.h"
#include "tests/Zerezozu/Domain/Services/AdTestSupport.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using AdTestSupport::AdWorld;
using Platform::Tracking::TrackingAuthorizationStatus;
using ShellTestSupport::Launch;
using ShellTestSupport::Shell;

// A first launch of an onboarded user with the region's real providers; the user answers each
// window `answerAfter` seconds after it opened. The global edition does not wait; the Chinese
// edition waits for the set-up for 3 s at most, and the set-up, left behind, still ends and keeps
// what it was told. A later launch asks nothing.
TEST(AdLaunchTest, AFirstLaunchAsksAsItsRegionSaysAndALaterOneAsksNothing) {
    struct Case {
        const char *name;
        const char *storefront;
        double answerAfter;
        std::vector<std::string> asked;
        // When the launch leaves the splash phase, in seconds after the region is known.
        double launchEndsAt;
        bool timedOut;
    };
    const Case cases[] = {
        {"global edition", "USA", 5, {"consent", "tracking"}, 0, false},
        {"Chinese edition, answered in time", "CHN", 1, {"tracking"}, 1, false},
        {"Chinese edition, answered late", "CHN", 5, {"tracking"}, 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Shell shell;
        AdWorld world({.consent = false,
                       .allowTracking = false,
                       .delay = std::chrono::milliseconds(int(c.answerAfter * 1000))});
        shell.adServiceFactory = AdManager::liveServiceFactory();
        shell.make();
        shell.setOnboardingCompleted(true);
        Launch launch(shell);
        shell.settle();
        shell.storefront->answer(std::string(c.storefront));
        shell.settle();

        if (c.launchEndsAt > 0) {
            shell.time.advance(c.launchEndsAt - 0.01);
            EXPECT_TRUE(launch.events.empty()) << "still waiting for the ad set-up";
            shell.time.advance(0.01);
        }
        EXPECT_EQ(launch.events, std::vector<AppEvent>{AppEvent::adCompleted});
        EXPECT_TRUE(launch.finished) << "the splash stream yielded skipped and ended";
        EXPECT_EQ(shell.log.linesContaining("Ad setup timed out").size(), c.timedOut ? 1U : 0U);
        EXPECT_TRUE(shell.log.linesContaining("Skip splash ad").empty());

        shell.time.advance(20);
        EXPECT_EQ(world.user.asked, c.asked);
        EXPECT_TRUE(shell.adManager->isSetupCompleted()) << "the set-up outlived the wait";
        EXPECT_EQ(Platform::Tracking::TrackingManager::shared()->trackingAuthorizationStatus(),
                  TrackingAuthorizationStatus::denied);

        world.user.asked.clear();
        shell.restart();
        Launch later(shell);
        shell.settle();
        shell.storefront->answer(std::string(c.storefront));
        shell.settle();
        EXPECT_EQ(later.events, std::vector<AppEvent>{AppEvent::adCompleted});
        EXPECT_TRUE(world.user.asked.empty());
        EXPECT_TRUE(shell.adManager->isSetupCompleted());
    }
}
