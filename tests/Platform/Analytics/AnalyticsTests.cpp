/*
 * Checks the analytics path from both ends: events written as JSON lines to a file, and events
 * sent through the free function to whichever logger is installed. The file tests write into a
 * temporary folder and read the result back as text, then parse it. The last test swaps in a
 * recording logger and looks the event up by name.
 */
#include "Platform/Analytics/Analytics.h"
#include "Platform/Analytics/JsonLinesEventLogger.h"
#include "Platform/Analytics/RecordingEventLogger.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace Platform::Analytics;
namespace fs = std::filesystem;

namespace {

class JsonLinesEventLoggerTest : public ::testing::Test {
protected:
    // Returns the lines without their newlines; a file that cannot be opened gives an empty list,
    // which the size checks then catch.
    std::vector<std::string> lines(const fs::path &file) const {
        std::ifstream stream(file);
        std::vector<std::string> read;
        for (std::string line; std::getline(stream, line);) {
            read.push_back(line);
        }
        return read;
    }

    TemporaryFolder temporary{"wheelwise-analytics"};
    // Initialised from the member above, so the two must stay in this order.
    const fs::path folder = temporary.path();
};

} // namespace

TEST_F(JsonLinesEventLoggerTest, AppendsOneLineOfJsonPerEventInAPrivateFile) {
    // The test does not create the Library folder itself, so the logger has to.
    const fs::path file = folder / "Library" / "analytics.jsonl";
    JsonLinesEventLogger logger(file);
    logger.logEvent({"userdata_decode_failed",
                     {{"last_build", std::int64_t{41}},
                      {"os_version", std::string("26.0")},
                      {"ratio", 0.5},
                      {"allow_repeats", true}}});
    logger.logEvent({"wheel_spin", {}});

    const std::vector<std::string> written = lines(file);
    ASSERT_EQ(written.size(), 2U);
    // The ordered type keeps keys as they stand in the text. Plain nlohmann::json sorts them and
    // would put allow_repeats first, hiding the order this test is about.
    const nlohmann::ordered_json first = nlohmann::ordered_json::parse(written[0]);
    EXPECT_EQ(first["event"], "userdata_decode_failed");
    EXPECT_EQ(first["parameters"].dump(),
              R"({"last_build":41,"os_version":"26.0","ratio":0.5,"allow_repeats":true})")
        << "in the order given, with their JSON types";
    EXPECT_TRUE(first["time"].is_string());
    EXPECT_EQ(nlohmann::ordered_json::parse(written[1])["parameters"].dump(), "{}");

    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600U);
}

// Four threads write 50 events each through one logger, hence 200 lines. Each text is 500 copies
// of the thread's own letter, long enough for a write broken up by another thread to show.
TEST_F(JsonLinesEventLoggerTest, LinesFromManyThreadsStayWhole) {
    const fs::path file = folder / "analytics.jsonl";
    JsonLinesEventLogger logger(file);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&logger, t] {
            for (int i = 0; i < 50; ++i) {
                logger.logEvent(
                    {"event", {{"text", std::string(500, static_cast<char>('a' + t))}}});
            }
        });
    }
    // Every writer must be done before the file is read, or the count could fall short.
    for (std::thread &thread : threads) {
        thread.join();
    }
    const std::vector<std::string> written = lines(file);
    ASSERT_EQ(written.size(), 200U);
    for (const std::string &line : written) {
        // accept() reports malformed text as false instead of throwing, so each bad line is
        // printed.
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
}

TEST_F(JsonLinesEventLoggerTest, TheDefaultFileIsInTheInstallationsLibrary) {
    const ScopedEnvironment home("WHEELWISE_HOME", folder.string());
    EXPECT_EQ(JsonLinesEventLogger::defaultFile(), folder / "Library" / "analytics.jsonl");
}

TEST(AnalyticsTest, EventsGoToTheInstalledLogger) {
    const auto recorder = std::make_shared<RecordingEventLogger>();
    {
        // The logger is installed for this block only; the recorder outlives it through the outer
        // pointer and is read afterwards.
        const ZerezozuCore::ServiceSlot<EventLogger>::Installation installed{recorder};
        logEvent("wheel_spin", {{"allow_repeats", false}});
    }

    const std::vector<AnalyticsEvent> events = recorder->events("wheel_spin");
    ASSERT_EQ(events.size(), 1U);
    // Stops the test on a null pointer, which the next line would otherwise dereference.
    ASSERT_NE(events[0].parameter("allow_repeats"), nullptr);
    EXPECT_EQ(*events[0].parameter("allow_repeats"), ParameterValue(false));
    EXPECT_EQ(events[0].parameter("missing"), nullptr);
}
