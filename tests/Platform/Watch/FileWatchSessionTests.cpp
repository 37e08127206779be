#include "Platform/Watch/FileWatchSession.h"
#include "Platform/Watch/WatchSession.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Support/TemporaryFolder.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

using Platform::Watch::ActivationState;
using Platform::Watch::FileWatchSession;
using Platform::Watch::WatchSession;
using Platform::Watch::WatchSessionDelegate;
using Platform::Watch::WatchSessionError;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

struct RecordingDelegate final : WatchSessionDelegate {
    void activationDidComplete(ActivationState state, const WatchSessionError *error) override {
        activations.push_back(state);
        failed = failed || error != nullptr;
    }
    void sessionDidBecomeInactive() override {}
    void sessionDidDeactivate() override {}

    std::vector<ActivationState> activations;
    bool failed = false;
};

std::optional<std::string> readFile(const std::filesystem::path &file) {
    std::ifstream stream(file);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

class FileWatchSessionTest : public ::testing::Test {
protected:
    void activate() {
        session.setDelegate(&delegate);
        session.activate();
        scheduler.runUntilIdle();
    }

    TemporaryFolder folder{"wheelwise-watch"};
    ZerezozuCore::VirtualScheduler scheduler;
    // A folder that does not exist yet: the session makes it on the first write.
    FileWatchSession session{folder.path() / "watch", &scheduler};
    RecordingDelegate delegate;
};

} // namespace

TEST_F(FileWatchSessionTest, IsAPairedWatchWithTheAppThatActivatesLaterAndIsNeverReachable) {
    EXPECT_TRUE(session.isPaired());
    EXPECT_TRUE(session.isWatchAppInstalled());
    EXPECT_FALSE(session.isReachable());

    session.setDelegate(&delegate);
    session.activate();
    EXPECT_EQ(session.activationState(), ActivationState::notActivated);
    EXPECT_TRUE(delegate.activations.empty()) << "the answer comes later, never inside activate()";

    scheduler.runUntilIdle();
    EXPECT_EQ(session.activationState(), ActivationState::activated);
    EXPECT_EQ(delegate.activations, (std::vector<ActivationState>{ActivationState::activated}));
    EXPECT_FALSE(delegate.failed);
}

TEST_F(FileWatchSessionTest, WritesEachApplicationContextAsJsonAUserCanRead) {
    activate();
    session.updateApplicationContext(
        {{"watchZerezozuSyncSnapshot",
          bytes(R"({"userData":{"zerezozuList":[]},"wheelSortBy":{"custom":{}}})")}});
    session.updateApplicationContext({
        {"snapshot", bytes(R"({"b":1,"a":[true]})")},
        {"raw", bytes("\x01\x02 not json")},
        {"name", std::string("Lunch")},
        {"flag", true},
        {"count", std::int64_t{3}},
        {"ratio", 0.5},
    });

    const std::filesystem::path file = folder.path() / "watch" / "ApplicationContext.json";
    EXPECT_EQ(session.contextFile(), file);
    const std::optional<std::string> text = readFile(file);
    ASSERT_TRUE(text);
    // The newest context replaced the first; bytes that are JSON show as that JSON, in its order.
    EXPECT_EQ(*text, R"({
  "count": 3,
  "flag": true,
  "name": "Lunch",
  "ratio": 0.5,
  "raw": {
    "data": "AQIgbm90IGpzb24="
  },
  "snapshot": {
    "b": 1,
    "a": [
      true
    ]
  }
}
)");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600U) << "the user's data is for the user alone";

    const WatchSession::Payload context = session.applicationContext();
    EXPECT_EQ(context.size(), 6U);
    EXPECT_EQ(std::any_cast<std::string>(context.at("name")), "Lunch");
}

TEST_F(FileWatchSessionTest, RefusesAContextBeforeActivationOrWithAValueAWatchCannotReceive) {
    try {
        session.updateApplicationContext({{"name", std::string("Lunch")}});
        FAIL() << "an inactive session took a context";
    } catch (const WatchSessionError &error) {
        EXPECT_EQ(error.code(), WatchSessionError::Code::sessionNotActivated);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "watch"));

    activate();
    session.updateApplicationContext({{"name", std::string("Lunch")}});
    try {
        session.updateApplicationContext({{"name", std::string("Dinner")}, {"when", 1.5f}});
        FAIL() << "a float went to the watch";
    } catch (const WatchSessionError &error) {
        EXPECT_EQ(error.code(), WatchSessionError::Code::payloadUnsupportedTypes);
        EXPECT_NE(std::string(error.what()).find("\"when\""), std::string::npos) << error.what();
    }
    // The refused context changed nothing.
    const std::optional<std::string> text = readFile(session.contextFile());
    ASSERT_TRUE(text);
    EXPECT_EQ(nlohmann::json::parse(*text), nlohmann::json({{"name", "Lunch"}}));
    EXPECT_EQ(std::any_cast<std::string>(session.applicationContext().at("name")), "Lunch");
}

TEST_F(FileWatchSessionTest, AContextThatCannotBeWrittenFailsTheTransfer) {
    // A file where the folder should be.
    const std::filesystem::path blocked = folder.path() / "blocked";
    std::ofstream(blocked) << "in the way";
    FileWatchSession blockedSession(blocked, &scheduler);
    blockedSession.activate();
    scheduler.runUntilIdle();
    try {
        blockedSession.updateApplicationContext({{"name", std::string("Lunch")}});
        FAIL() << "the write was reported as done";
    } catch (const WatchSessionError &error) {
        EXPECT_EQ(error.code(), WatchSessionError::Code::deliveryFailed);
    }
    EXPECT_TRUE(blockedSession.applicationContext().empty());
}

TEST_F(FileWatchSessionTest, AMessageFailsAsNotReachable) {
    activate();
    std::optional<WatchSessionError::Code> failure;
    session.sendMessage({{"name", std::string("Lunch")}},
                        [&](const WatchSessionError &error) { failure = error.code(); });
    EXPECT_EQ(failure, WatchSessionError::Code::notReachable);
}

TEST_F(FileWatchSessionTest, AnActivationThatOutlivesItsSessionDoesNothing) {
    auto shortLived = std::make_unique<FileWatchSession>(folder.path(), &scheduler);
    shortLived->setDelegate(&delegate);
    shortLived->activate();
    shortLived.reset();
    scheduler.runUntilIdle();
    EXPECT_TRUE(delegate.activations.empty());
}

TEST(WatchSessionTest, WithoutAWatchFolderThisDeviceHasNoSession) {
    // Each case in a fresh process: the device's session is made once per process.
    EXPECT_EXIT(
        {
            ::unsetenv("WHEELWISE_WATCH_DIR");
            std::exit(!WatchSession::isSupported() && !WatchSession::defaultSession() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            ::setenv("WHEELWISE_WATCH_DIR", "", 1);
            std::exit(WatchSession::isSupported() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(WatchSessionTest, AWatchFolderGivesAFileBackedPairedWatchThere) {
    EXPECT_EXIT(
        {
            ::setenv("WHEELWISE_WATCH_DIR", "/tmp/wheelwise-some-watch/./inbox", 1);
            const auto *session =
                dynamic_cast<const FileWatchSession *>(WatchSession::defaultSession().get());
            const bool ok = session &&
                            WatchSession::defaultSession() == WatchSession::defaultSession() &&
                            session->folder() == "/tmp/wheelwise-some-watch/inbox";
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
