/*
 * Drives the sound manager against a fake device, session and app lifecycle, and checks its pools
 * of players, its answers to system notifications and its log lines. Results are read at two ends:
 * the counts and indices the manager reports, and the level of one rendered sample, which is the
 * sum of the sounding players. Plays and rebuilds may still be running on the manager's audio
 * queue when a call returns, so waitForAudioQueue() lets them finish before they are judged. The
 * environment passes pointers to fixture members, which outlive the managers because those are
 * locals of the test bodies.
 */
#include "Platform/AppLifecycle/AppLifecycle.h"
#include "Platform/Audio/AudioSession.h"
#include "Platform/Audio/FakeAudioDevice.h"
#include "Platform/Audio/FakeAudioSession.h"
#include "Platform/Logging/RecordingLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/AVAudioSoundPlayer.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundEnvironment.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundType.h"
#include "tests/Platform/Audio/TestWav.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

using Platform::AudioSession;
using Platform::Logging::RecordingLogger;
using Platform::Logging::SharedLog;
using Lines = std::vector<std::string>;

namespace {

// The pooled back-end over fake files, a fake device and a fake session, with the log recorded.
// Each test sound holds one level (tick 1000, pop 2000, win 3000, ring 4000), so what the device
// plays tells how many players sound.
class PooledSoundTest : public ::testing::Test {
protected:
    // When an assertion fails here, GoogleTest skips the test body but still runs TearDown(), so
    // the recorder added first is removed from the shared log either way.
    void SetUp() override {
        SharedLog::shared().addLogger(recorder);
        ASSERT_TRUE(dir.isValid());
        for (const SoundType sound : allSoundTypes) {
            const QString name = QString::fromUtf8(rawValue(sound).data());
            // A sum does not name its source by itself: four ticks and one ring both give 4000.
            // Tests therefore need to know which sounds they started.
            const auto level = static_cast<std::int16_t>(1000 * (static_cast<int>(sound) + 1));
            ASSERT_TRUE(TestWav::write(dir.filePath(name + ".wav"), TestWav::constant(level, 64)));
        }
    }

    void TearDown() override { SharedLog::shared().removeLogger(recorder); }

    // The lookup captures this fixture and counts a call before it checks for a missing name, so a
    // sound without a file adds to the count too. It takes the lock because a rebuild calls it
    // from the audio queue while the test thread may read the count.
    SoundEnvironment environment() {
        return SoundEnvironment{
            [this](const QString &name, const QString &extension) -> std::optional<QUrl> {
                const std::lock_guard lock(mutex);
                ++lookupCount;
                if (missing.contains(name.toStdString())) {
                    return std::nullopt;
                }
                return QUrl::fromLocalFile(dir.filePath(name + "." + extension));
            },
            device.outputFactory(), &session, &lifecycle};
    }

    int lookups() {
        const std::lock_guard lock(mutex);
        return lookupCount;
    }

    // Throws away samples left from earlier renders, then renders one frame and returns its first
    // sample. No value means that the device had nothing to render from, which differs from a
    // sample of 0.
    std::optional<int> heard() {
        device.takeSamples();
        if (!device.render(1)) {
            return std::nullopt;
        }
        return device.takeSamples().at(0);
    }

    // Flushes first, so that lines still queued in the shared log are part of the result.
    Lines logged() {
        SharedLog::shared().flush();
        return recorder->lines();
    }

    std::shared_ptr<RecordingLogger> recorder = std::make_shared<RecordingLogger>();
    QTemporaryDir dir;
    std::mutex mutex;
    int lookupCount = 0;
    // Names for which the lookup finds no file. Tests fill this before they create the manager and
    // without the lock, so it must not change while a rebuild can run.
    std::set<std::string> missing;
    Platform::FakeAudioDevice device;
    Platform::FakeAudioSession session;
    Platform::AppLifecycle lifecycle;
};

} // namespace

TEST_F(PooledSoundTest, CreationConfiguresTheSessionAndBuildsEveryPoolBeforeItReturns) {
    AVAudioSoundManager manager(environment());
    EXPECT_EQ(session.calls(), (Lines{"category", "activate"}));
    EXPECT_EQ(session.category(), AudioSession::Category::ambient);
    EXPECT_EQ(session.categoryOptions(), AudioSession::mixWithOthers);
    // One lookup for each sound, not for each player: the four players of a pool share the one URL
    // found.
    EXPECT_EQ(lookups(), 4);
    for (const SoundType sound : allSoundTypes) {
        EXPECT_EQ(manager.playerCount(sound), std::size_t{AVAudioSoundManager::poolSize});
        EXPECT_EQ(manager.currentIndex(sound), 0);
    }
    EXPECT_TRUE(logged().empty());
}

TEST_F(PooledSoundTest, ASoundWithoutAFileOrWithoutPlayersHasNoPoolAndNoLogLine) {
    missing = {"Ring"};
    // Replaces the good file from SetUp() before the manager reads it. Ring fails at the lookup
    // and Pop at decoding, and both must end up without a pool.
    ASSERT_TRUE(TestWav::write(dir.filePath("Pop.wav"), QByteArray("not a sound")));
    AVAudioSoundManager manager(environment());
    for (const SoundType sound : {SoundType::pop, SoundType::ring}) {
        EXPECT_EQ(manager.playerCount(sound), 0u);
        // An absent pool has no index at all, whereas a pool that has not played yet reports 0.
        EXPECT_EQ(manager.currentIndex(sound), std::nullopt);
    }
    EXPECT_EQ(manager.playerCount(SoundType::tick), 4u);
    EXPECT_EQ(manager.playerCount(SoundType::win), 4u);
    manager.play(SoundType::ring);
    manager.play(SoundType::pop);
    manager.waitForAudioQueue();
    EXPECT_EQ(heard(), std::nullopt); // nothing asked for the output
    EXPECT_TRUE(logged().empty());
}

TEST_F(PooledSoundTest, PlaysTakeThePlayersInTurnSoASoundOverlapsItselfUpToFourTimes) {
    AVAudioSoundManager manager(environment());
    // The index names the player that the next play will take, so it moves on with every play and
    // wraps after the fourth: 0 to 1, 2, 3 and back to 0.
    const std::optional<int> expectedIndices[] = {1, 2, 3, 0};
    for (const std::optional<int> &expected : expectedIndices) {
        manager.play(SoundType::tick);
        EXPECT_EQ(manager.currentIndex(SoundType::tick), expected);
    }
    // Four voices of 1000 add up to 4000, so no play cut off an earlier one.
    EXPECT_EQ(heard(), 4000);
    // A fifth play takes the first player again and starts it over: still four voices.
    manager.play(SoundType::tick);
    manager.waitForAudioQueue();
    EXPECT_EQ(heard(), 4000);
    EXPECT_EQ(manager.currentIndex(SoundType::tick), 1);
    // Each sound keeps its own index, so five ticks leave the one for win where it was.
    EXPECT_EQ(manager.currentIndex(SoundType::win), 0);
}

TEST_F(PooledSoundTest, ARouteChangeRebuildsEveryPoolFromScratch) {
    struct Case {
        const char *name;
        QVariantMap userInfo;
        bool rebuilds;
    };
    // The reason counts only as an unsigned integer. The same 2 given as text or as a signed
    // integer is ignored, while an unsigned 0 is enough for a rebuild.
    const Case cases[] = {
        {"no reason", {}, false},
        {"reason as text", {{AudioSession::routeChangeReasonKey, QStringLiteral("2")}}, false},
        {"reason as signed integer", {{AudioSession::routeChangeReasonKey, 2}}, false},
        {"device gone", {{AudioSession::routeChangeReasonKey, 2u}}, true},
        {"unknown reason", {{AudioSession::routeChangeReasonKey, 0u}}, true},
    };
    // Win stays without a pool through each rebuild, yet it is still looked up, which is why a
    // rebuild adds four lookups and not three.
    missing = {"Win"};
    AVAudioSoundManager manager(environment());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        manager.play(SoundType::tick);
        manager.play(SoundType::pop);
        manager.play(SoundType::pop);
        manager.waitForAudioQueue();
        // One manager serves all cases, so indices carry over. Two pops per case take the index to
        // 2 in the first, round to 0 in the second and to 2 again in the third, so the check
        // compares with the value just before the notification.
        const std::optional<int> popIndexBefore = manager.currentIndex(SoundType::pop);
        const int lookupsBefore = lookups();

        session.postRouteChange(c.userInfo);
        manager.waitForAudioQueue();
        EXPECT_EQ(lookups(), lookupsBefore + (c.rebuilds ? 4 : 0));
        for (const SoundType sound : {SoundType::tick, SoundType::pop, SoundType::ring}) {
            EXPECT_EQ(manager.playerCount(sound), 4u);
        }
        EXPECT_EQ(manager.playerCount(SoundType::win), 0u);
        EXPECT_EQ(manager.currentIndex(SoundType::win), std::nullopt);
        if (c.rebuilds) {
            EXPECT_EQ(manager.currentIndex(SoundType::tick), 0);
            EXPECT_EQ(manager.currentIndex(SoundType::pop), 0);
            // The old players were stopped and the output closed with them.
            EXPECT_FALSE(device.isPlaying());
        } else {
            EXPECT_EQ(manager.currentIndex(SoundType::pop), popIndexBefore);
        }
    }
    // The next play opens the output again.
    manager.play(SoundType::ring);
    manager.waitForAudioQueue();
    // One ring gives 4000 alone, so this also shows that no tick or pop from before the rebuild
    // still sounds.
    EXPECT_EQ(heard(), 4000);
    EXPECT_EQ(session.calls().size(), 2u); // a route change does not touch the session
}

TEST_F(PooledSoundTest, OnlyAResumableEndOfAnInterruptionReconfiguresAndRebuilds) {
    // Leaves the option key out entirely when no options are given, so that an absent option and
    // an option without the flag are separate cases.
    const auto interruption = [](QVariant type, std::optional<QVariant> options = {}) {
        QVariantMap userInfo{{AudioSession::interruptionTypeKey, type}};
        if (options) {
            userInfo.insert(AudioSession::interruptionOptionKey, *options);
        }
        return userInfo;
    };
    AVAudioSoundManager manager(environment());
    manager.play(SoundType::win);
    manager.waitForAudioQueue();
    // Creation has already made two session calls. Clearing them leaves only what the
    // interruptions cause.
    session.clearCalls();

    // A beginning, an end without the flag and malformed notifications leave everything alone.
    for (const QVariantMap &userInfo :
         {interruption(1u), interruption(1u, 1u), interruption(0u), interruption(0u, 2u),
          interruption(0u, 1), interruption(QStringLiteral("0"), 1u), QVariantMap{}}) {
        // Only type 0 with option 1, both unsigned, would count. A signed 1 as the option and the
        // text "0" as the type each miss by their kind of value alone.
        session.postInterruption(userInfo);
    }
    manager.waitForAudioQueue();
    EXPECT_TRUE(session.calls().empty());
    EXPECT_EQ(lookups(), 4);
    EXPECT_EQ(manager.currentIndex(SoundType::win), 1);
    EXPECT_EQ(heard(), 3000); // the player still sounds

    session.postInterruption(interruption(0u, 1u));
    // The session is set at once, on the posting thread; the rebuild follows on the queue.
    EXPECT_EQ(session.calls(), (Lines{"category", "activate"}));
    manager.waitForAudioQueue();
    // Four lookups from creation and four from the one rebuild.
    EXPECT_EQ(lookups(), 8);
    EXPECT_EQ(manager.currentIndex(SoundType::win), 0);
}

TEST_F(PooledSoundTest, TheReturnToTheForegroundOnlyReconfiguresTheSession) {
    AVAudioSoundManager manager(environment());
    manager.play(SoundType::pop);
    manager.waitForAudioQueue();
    session.clearCalls();

    // Going to the background does nothing by itself; only the change back to active sets the
    // session again.
    lifecycle.handleApplicationState(Qt::ApplicationHidden);
    EXPECT_TRUE(session.calls().empty());
    lifecycle.handleApplicationState(Qt::ApplicationActive);
    EXPECT_EQ(session.calls(), (Lines{"category", "activate"}));
    EXPECT_EQ(lookups(), 4);
    EXPECT_EQ(manager.currentIndex(SoundType::pop), 1);
}

TEST_F(PooledSoundTest, ARefusedSessionIsLoggedFromThisBackEnd) {
    // Must come before the manager is created, because the constructor is what activates the
    // session.
    session.setActivationFailure("refused");
    AVAudioSoundManager manager(environment());
    EXPECT_EQ(logged(), (Lines{"[error] 💣 [AVAudioSoundPlayer] Failed to configure audio session "
                               "error: refused"}));
    EXPECT_EQ(manager.playerCount(SoundType::tick), 4u); // the pools are built all the same
}
