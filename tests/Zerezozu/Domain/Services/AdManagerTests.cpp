/*
 * Runs AdManager with providers that need no network and checks what it logs, when it calls back
 * and what its splash stream delivers. The manager gets its service from a factory, so the tests
 * decide by the factory whether set-up succeeds. The caller's callback runs after success and
 * failure alike; isSetupCompleted() tells the two apart. A completed set-up is not repeated,
 * whereas a failed one is tried again by the next call.
 */
#include "Zerezozu/Domain/Services/Ad/AdManager.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using ShellTestSupport::RecordedLog;
using ShellTestSupport::ScriptedAdService;
using ShellTestSupport::VirtualTime;

namespace {

// Drains the stream by asking for the next event from inside each callback until an empty optional
// marks the end. The callbacks refer to locals of this function, so the stream must have its
// events ready and deliver them before next() returns. The caller passes finished as false; it
// stays false if the end is never reached.
std::vector<SplashAdEvent> readAll(const std::shared_ptr<AsyncStream<SplashAdEvent>> &stream,
                                   bool &finished) {
    std::vector<SplashAdEvent> events;
    std::function<void()> read = [&] {
        stream->next([&](std::optional<SplashAdEvent> event) {
            if (!event) {
                finished = true;
                return;
            }
            events.push_back(*event);
            read();
        });
    };
    read();
    return events;
}

} // namespace

TEST(AdManagerTest, TheNoopProviderSetsUpAtOnceForEitherRegion) {
    for (const Region region : {Region::global, Region::cn}) {
        SCOPED_TRACE(std::string(rawValue(region)));
        RecordedLog log;
        AdManager manager(AdManager::noopServiceFactory());
        // No clock is driven in this test, so done can become true only if the callback runs
        // inside setup().
        bool done = false;
        manager.setup(region, [&] { done = true; });
        EXPECT_TRUE(done);
        EXPECT_TRUE(manager.isSetupCompleted());
        EXPECT_EQ(
            log.linesContaining("[AdManager]"),
            (std::vector<std::string>{"[info] [AdManager] Setup: " + std::string(rawValue(region)),
                                      "[info] [AdManager] Setup completed"}));
        // Once per process: a second set-up returns at once and logs nothing.
        manager.setup(region);
        EXPECT_EQ(log.linesContaining("[AdManager]").size(), 2U);

        bool finished = false;
        EXPECT_EQ(readAll(manager.splashAdEvents(), finished),
                  std::vector<SplashAdEvent>{SplashAdEvent::skipped});
        EXPECT_TRUE(finished);
        EXPECT_TRUE(log.linesContaining("Skip splash ad").empty());
        // The tools' hooks: nothing happens, nothing is logged.
        const std::size_t lines = log.lines().size();
        for (const ToolType tool :
             {ToolType::wheel, ToolType::finger, ToolType::number, ToolType::coin}) {
            manager.recordPositiveAction(tool);
            EXPECT_FALSE(manager.showInterstitialIfNeeded(tool));
        }
        EXPECT_EQ(log.lines().size(), lines);
        EXPECT_TRUE(manager.isSetupCompleted());
    }
}

TEST(AdManagerTest, AFailedSetUpIsLoggedAndTriedAgainByTheNextCall) {
    VirtualTime time;
    RecordedLog log;
    bool fails = true;
    // The flag is captured by reference and copied into the script when the factory runs. Changing
    // it later therefore affects only a service made afterwards, which is how the second attempt
    // succeeds.
    AdManager manager([&](Region) {
        return std::make_unique<ScriptedAdService>(
            ScriptedAdService::Script{.duration = std::chrono::milliseconds(0), .fails = fails});
    });
    bool done = false;
    manager.setup(Region::cn, [&] { done = true; });
    // The scripted duration is zero, so running what is due is enough and the clock need not move.
    time.runDue();
    EXPECT_TRUE(done) << "a failure still ends the set-up for the caller";
    EXPECT_FALSE(manager.isSetupCompleted());
    EXPECT_EQ(log.linesContaining("Failed to setup ad manager"),
              (std::vector<std::string>{
                  "[error] 💣 [AdManager] Failed to setup ad manager error: no network"}));

    bool finished = false;
    // The stream gives the same single event as after a successful set-up with the no-op provider;
    // the difference is the logged reason checked below.
    EXPECT_EQ(readAll(manager.splashAdEvents(), finished),
              std::vector<SplashAdEvent>{SplashAdEvent::skipped});
    EXPECT_EQ(log.linesContaining("Skip splash ad because ad setup is not completed").size(), 1U);

    fails = false;
    manager.setup(Region::cn);
    time.runDue();
    EXPECT_TRUE(manager.isSetupCompleted());
    // Two set-up lines show that the second call really started over instead of returning early.
    EXPECT_EQ(log.linesContaining("Setup: cn").size(), 2U);
}
