#include "Zerezozu/Interface/App/AppLaunchController.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using ShellTestSupport::Launch;
using ShellTestSupport::ScriptedAdService;
using ShellTestSupport::Shell;

namespace {

constexpr double seconds = 1.0;

} // namespace

TEST(AppLaunchControllerTest, TheRegionAndTheOnboardingChooseTheEvent) {
    struct Case {
        const char *name;
        bool onboarded;
        const char *storefront;
        AppEvent event;
        const char *adSetupLine;
    };
    const Case cases[] = {
        {"first start, global", false, "USA", AppEvent::requireOnboarding, "Setup: global"},
        {"first start, Chinese edition", false, "CHN", AppEvent::requireOnboarding, "Setup: cn"},
        {"global edition", true, "USA", AppEvent::adCompleted, "Setup: global"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A provider that never finishes: these launches do not wait for it.
        Shell shell({.duration = std::nullopt});
        shell.make();
        shell.setOnboardingCompleted(c.onboarded);
        Launch launch(shell);
        shell.settle();
        EXPECT_TRUE(launch.events.empty()) << "the region refresh comes first";
        shell.storefront->answer(std::string(c.storefront));
        shell.settle();
        EXPECT_EQ(launch.events, std::vector<AppEvent>{c.event});
        EXPECT_TRUE(launch.finished);
        EXPECT_EQ(shell.log.linesContaining(c.adSetupLine).size(), 1U)
            << "the ad set-up runs in the background";
        EXPECT_FALSE(shell.adManager->isSetupCompleted());
    }
}

TEST(AppLaunchControllerTest, TheChineseEditionGivesUpOnTheAdSetUpAfterThreeSeconds) {
    Shell shell({.duration = std::nullopt});
    shell.make();
    shell.setOnboardingCompleted(true);
    Launch launch(shell);
    shell.settle();
    shell.storefront->answer(std::string("chn"));
    shell.settle();
    EXPECT_EQ(shell.log.linesContaining("Setup: cn").size(), 1U);

    shell.time.advance(2.75 * seconds);
    EXPECT_TRUE(launch.events.empty());
    shell.time.advance(0.25 * seconds);
    EXPECT_EQ(launch.events, std::vector<AppEvent>{AppEvent::adCompleted});
    EXPECT_TRUE(launch.finished);
    EXPECT_EQ(
        shell.log.linesContaining("Ad setup timed out"),
        (std::vector<std::string>{"[error] 💣 [AppLaunchController] Ad setup timed out. "
                                  "Continue launch without splash ad. error: unknown error"}));
    EXPECT_TRUE(shell.log.linesContaining("SplashAd").empty());
}

TEST(AppLaunchControllerTest, TheChineseEditionCompletesOnTheSkippedSplashAd) {
    Shell shell({.duration = std::chrono::milliseconds(1200)});
    shell.make();
    shell.setOnboardingCompleted(true);
    Launch launch(shell);
    shell.settle();
    shell.storefront->answer(std::string("CHN"));
    shell.settle();
    shell.time.advance(1.2 * seconds);
    EXPECT_EQ(launch.events, std::vector<AppEvent>{AppEvent::adCompleted});
    EXPECT_TRUE(launch.finished);
    EXPECT_TRUE(shell.adManager->isSetupCompleted());
    EXPECT_EQ(shell.log.linesContaining("Setup completed").size(), 1U);
    EXPECT_TRUE(shell.log.linesContaining("timed out").empty());
    EXPECT_TRUE(shell.log.linesContaining("Skip splash ad").empty());
    // The time-out was cancelled: nothing more happens at 3 s.
    shell.time.advance(5 * seconds);
    EXPECT_EQ(launch.events.size(), 1U);
}

TEST(AppLaunchControllerTest, AStorefrontThatNeverAnswersDelaysTheLaunchByItsOwnTimeOutOnly) {
    // No storefront answer, locale of mainland China: the region falls to the locale after 3 s,
    // then the ad wait adds at most 3 s more.
    Shell shell({.duration = std::nullopt},
                RegionLocale{.regionIdentifier = "CN", .scriptIdentifier = std::nullopt});
    shell.make();
    shell.setOnboardingCompleted(true);
    Launch launch(shell);
    shell.time.advance(3 * seconds);
    EXPECT_EQ(shell.log.linesContaining("region_storefront_timed_out").size(), 1U);
    EXPECT_TRUE(launch.events.empty());
    shell.time.advance(3 * seconds);
    EXPECT_EQ(launch.events, std::vector<AppEvent>{AppEvent::adCompleted});
}

TEST(AppLaunchControllerTest, ASecondLaunchAfterACompletedSetUpDoesNotWait) {
    Shell shell({.duration = std::chrono::milliseconds(100)});
    shell.make();
    shell.setOnboardingCompleted(true);
    Launch first(shell);
    shell.settle();
    shell.storefront->answer(std::string("CHN"));
    shell.time.advance(0.125 * seconds);
    ASSERT_TRUE(first.finished);

    Launch second(shell);
    shell.settle();
    shell.storefront->answer(std::string("CHN"));
    shell.settle();
    EXPECT_EQ(second.events, std::vector<AppEvent>{AppEvent::adCompleted});
    EXPECT_EQ(shell.log.linesContaining("Setup: cn").size(), 1U) << "set up once per process";
}
