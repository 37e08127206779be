/*
 * Drives the sound engine through set-up, plays, route changes, interruptions, background and lost
 * output without real audio hardware. The fixture hands a manager fake collaborators; a test then
 * posts an event, lets the scheduler and the engine catch up, and looks at the mixed sample, the
 * file lookups, the start count and the log. Those records grow over a whole test, so later
 * expectations include what earlier steps left. Separate tests cover the bundled sound files and
 * the player in front of the engine, which fetches the engine only when a sound is to be played.
 */
#include "Platform/AppLifecycle/AppLifecycle.h"
#include "Platform/Audio/AudioSession.h"
#include "Platform/Audio/FakeAudioDevice.h"
#include "Platform/Audio/FakeAudioSession.h"
#include "Platform/Audio/SoundFileReader.h"
#include "Platform/Logging/RecordingLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/AudioEngineSoundPlayer.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundEnvironment.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundPlayer.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundType.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Platform/Audio/TestWav.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using Platform::AudioSession;
using Platform::Logging::RecordingLogger;
using Platform::Logging::SharedLog;
using Lines = std::vector<std::string>;

namespace {

// Each test sound holds one level, so the first sample the device plays is the sum of the
// sounds playing: tick 1000, pop 2000, win 3000, ring 4000.
std::int16_t levelOf(SoundType sound) {
    // Relies on the enumerators counting up from zero: ring has the value 3, so it gets 1000 * (3
    // + 1) = 4000.
    return static_cast<std::int16_t>(1000 * (static_cast<int>(sound) + 1));
}

std::string line(const std::string &text) {
    return "[error] 💣 [AudioEngineSoundPlayer] " + text;
}

// The sound engine over fake files, a fake device, a fake session and a lifecycle the test
// drives, in virtual time, with the log recorded.
class SoundEngineTest : public ::testing::Test {
protected:
    // The virtual scheduler goes in before a test body creates a manager, because the set-up is
    // posted as a main-thread task. The recorder is added here too, so it catches lines from the
    // very first play.
    void SetUp() override {
        ZerezozuCore::setMainScheduler(&scheduler);
        SharedLog::shared().addLogger(recorder);
        ASSERT_TRUE(dir.isValid());
        for (const SoundType sound : allSoundTypes) {
            // fromUtf8 gets a bare pointer and reads up to a terminating zero, so the raw values
            // have to be zero-terminated.
            const QString name = QString::fromUtf8(rawValue(sound).data());
            ASSERT_TRUE(
                TestWav::write(dir.filePath(name + ".wav"), TestWav::constant(levelOf(sound), 64)));
        }
    }

    // The scheduler is a member of the fixture, so the global pointer to it must be cleared before
    // the fixture is destroyed. Managers are locals of the test bodies and are already gone by
    // now.
    void TearDown() override {
        SharedLog::shared().removeLogger(recorder);
        ZerezozuCore::setMainScheduler(nullptr);
    }

    // The result points into the fixture, through the captured this as well as the session and
    // lifecycle addresses, so a manager built from it must not outlive the test.
    SoundEnvironment environment() {
        return SoundEnvironment{
            [this](const QString &name, const QString &extension) -> std::optional<QUrl> {
                // The same lock guards the reading side in lookups(), so files may be looked up on
                // another thread than the test's.
                const std::lock_guard lock(mutex);
                // Recorded before the check for missing names, so a failed lookup counts as well.
                looked.push_back((name + "." + extension).toStdString());
                if (missing.contains(name.toStdString())) {
                    return std::nullopt;
                }
                return QUrl::fromLocalFile(dir.filePath(name + "." + extension));
            },
            device.outputFactory(), &session, &lifecycle};
    }

    // A complete load asks for four files, one per sound. A total of 4 therefore means one load,
    // and 8 means one load and one rebuild.
    std::size_t lookups() {
        const std::lock_guard lock(mutex);
        return looked.size();
    }

    // Runs the main thread's tasks and the engine's work until both are done.
    void settle(const AudioEngineManager &manager) {
        // Qt events, scheduler tasks and engine work can each give rise to more of the others.
        // Work the engine posts back in one round gets its turn in the next, which a single pass
        // would miss.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
            scheduler.runUntilIdle();
            manager.waitForEngine();
        }
    }

    // What the device plays now (one frame), or nothing when it is not playing.
    std::optional<int> heard() {
        // Throws away samples left by earlier renders, so that at(0) is the frame rendered just
        // below. Rendering moves the sounds on by that one frame. A result of 0 means the device
        // runs but nothing sounds; no value means it is stopped.
        device.takeSamples();
        if (!device.render(1)) {
            return std::nullopt;
        }
        return device.takeSamples().at(0);
    }

    Lines logged() {
        // Without the flush, lines still on their way to the recorder could be missing from the
        // copy.
        SharedLog::shared().flush();
        return recorder->lines();
    }

    // Never cleared during a test, so expected logs list everything since SetUp.
    std::shared_ptr<RecordingLogger> recorder = std::make_shared<RecordingLogger>();
    ZerezozuCore::VirtualScheduler scheduler;
    QTemporaryDir dir;
    std::mutex mutex;
    std::vector<std::string> looked;
    std::set<std::string> missing;
    Platform::FakeAudioDevice device;
    Platform::FakeAudioSession session;
    Platform::AppLifecycle lifecycle;
};

} // namespace

TEST(SoundTypeTest, RawValuesNameTheSoundFiles) {
    const std::vector<std::string_view> names{"Tick", "Pop", "Win", "Ring"};
    ASSERT_EQ(allSoundTypes.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(rawValue(allSoundTypes[i]), names[i]);
        EXPECT_EQ(soundTypeFromRawValue(names[i]), allSoundTypes[i]);
    }
    // The match is exact: another case, a trailing space, an empty text or an unknown name gives
    // no sound type, not a nearest guess.
    for (const std::string_view other : {"tick", "TICK", "Tick ", "", "Ding"}) {
        EXPECT_EQ(soundTypeFromRawValue(other), std::nullopt) << other;
    }
}

TEST(SoundTypeTest, EveryBundledSoundIsThereAndDecodes) {
    for (const SoundType sound : allSoundTypes) {
        const QString name = QString::fromUtf8(rawValue(sound).data());
        SCOPED_TRACE(name.toStdString());
        const std::optional<QUrl> url = bundledSoundFile(name, QStringLiteral("wav"));
        ASSERT_TRUE(url);
        EXPECT_EQ(url->toString(), "qrc:/Sounds/" + name + ".wav");
        EXPECT_LT(QFileInfo(":/Sounds/" + name + ".wav").size(), 100 * 1024)
            << "a sound effect stays small";
        const Platform::PcmBuffer decoded = Platform::readSoundFile(*url, Platform::PcmFormat{});
        EXPECT_GT(decoded.frameCount(), 0u);
        const auto [quietest, loudest] =
            std::minmax_element(decoded.samples.begin(), decoded.samples.end());
        // The samples have to swing past 5000 in both directions, so a silent file fails, and so
        // does one that merely holds a constant offset.
        EXPECT_GT(*loudest, 5000) << "audible";
        EXPECT_LT(*quietest, -5000);
    }
    // A known name with another extension and an unknown name with the right one both find
    // nothing.
    EXPECT_FALSE(bundledSoundFile(QStringLiteral("Tick"), QStringLiteral("caf")));
    EXPECT_FALSE(bundledSoundFile(QStringLiteral("Ding"), QStringLiteral("wav")));
}

TEST_F(SoundEngineTest, SetUpConfiguresTheSessionLoadsEverySoundAndStarts) {
    AudioEngineManager manager(environment());
    // The set-up is a task of its own: creation does not wait for it.
    EXPECT_FALSE(device.isPlaying());
    EXPECT_TRUE(session.calls().empty());

    settle(manager);
    // The order matters here: the category is set before the session is activated.
    EXPECT_EQ(session.calls(), (Lines{"category", "activate"}));
    EXPECT_EQ(session.category(), AudioSession::Category::ambient);
    EXPECT_EQ(session.categoryOptions(), AudioSession::mixWithOthers);
    EXPECT_TRUE(session.isActive());
    EXPECT_EQ(looked, (Lines{"Tick.wav", "Pop.wav", "Win.wav", "Ring.wav"}));
    EXPECT_TRUE(device.isPlaying());
    for (const SoundType sound : allSoundTypes) {
        manager.play(sound);
        // A play is handed to the engine, so the test waits for it before rendering; otherwise the
        // frame could be taken before the note starts.
        manager.waitForEngine();
        EXPECT_EQ(heard(), levelOf(sound));
        // Each sound is 64 frames long and heard() used one, so 64 more surely finish it. Left
        // running, a tick would add its 1000 to the next sound and pop would be heard as 3000.
        device.render(64); // let it end
    }
    EXPECT_TRUE(logged().empty());
}

// Walks through the three states a play can meet: no samplers yet, samplers with a stopped engine,
// and a running engine. Only the first of them writes to the log.
TEST_F(SoundEngineTest, APlayBeforeTheSetUpLogsAndOneBeforeTheEngineRunsIsSilent) {
    AudioEngineManager manager(environment());
    manager.play(SoundType::tick); // the set-up task has not run yet
    manager.waitForEngine();
    EXPECT_EQ(logged(),
              (Lines{line("Sampler not found for sound type: Tick error: unknown error")}));

    manager.preload(); // loads, but leaves the engine stopped
    manager.play(SoundType::tick);
    manager.waitForEngine();
    // Still the one line from the first play: the sampler is now found, and a stopped engine is no
    // reason to log.
    EXPECT_EQ(logged().size(), 1u);
    EXPECT_FALSE(device.isPlaying());

    // The set-up finds the sounds loaded and only starts the engine.
    settle(manager);
    // Four lookups in total, all made by preload; a second load during the set-up would have made
    // it 8.
    EXPECT_EQ(lookups(), 4u);
    manager.play(SoundType::tick);
    manager.waitForEngine();
    // 1000 and not 2000 or more, so the plays made before the engine ran were dropped and not
    // saved up for its start.
    EXPECT_EQ(heard(), 1000);
}

TEST_F(SoundEngineTest, AMissingFileLeavesThatSoundSilentAndEveryPlayOfItLogs) {
    missing = {"Win"};
    AudioEngineManager manager(environment());
    settle(manager);
    // The load itself logs the missing file once; the lines for the plays come on top of it below.
    EXPECT_EQ(logged(), (Lines{line("Sound file not found: Win.wav error: unknown error")}));

    for (const SoundType sound : {SoundType::tick, SoundType::pop, SoundType::ring}) {
        manager.play(sound);
        manager.waitForEngine();
        EXPECT_EQ(heard(), levelOf(sound));
        device.render(64);
    }
    manager.play(SoundType::win);
    manager.play(SoundType::win);
    manager.waitForEngine();
    // Zero, not an empty result: the engine keeps running although this sound has no sampler.
    EXPECT_EQ(heard(), 0);
    const std::string notFound = line("Sampler not found for sound type: Win error: unknown error");
    EXPECT_EQ(logged(), (Lines{line("Sound file not found: Win.wav error: unknown error"), notFound,
                               notFound}));
}

TEST_F(SoundEngineTest, AFileThatDoesNotLoadIsLoggedWithItsErrorAndLeftOut) {
    // Overwrites the good file from SetUp. This has to happen before the manager loads the sounds.
    ASSERT_TRUE(TestWav::write(dir.filePath("Pop.wav"), QByteArray("not a sound")));
    AudioEngineManager manager(environment());
    settle(manager);
    EXPECT_EQ(logged(), (Lines{line("Failed to load audio file for sampler: Pop error: Not a "
                                    "RIFF/WAVE file")}));
    manager.play(SoundType::pop);
    manager.play(SoundType::tick);
    manager.waitForEngine();
    // Pop and tick were both requested, so a working pop would have made the sum 3000. Only the
    // tick's 1000 arrives.
    EXPECT_EQ(heard(), 1000);
    EXPECT_EQ(logged().back(), line("Sampler not found for sound type: Pop error: unknown error"));
}

// Session failures do not hold up the engine. Both kinds of refusal log the same text, so the
// recorded calls are what tells them apart: a refused category ends the configuration before the
// activation is tried.
TEST_F(SoundEngineTest, ARefusedSessionIsLoggedAndTheSoundsStillPlay) {
    struct Case {
        const char *name;
        bool categoryRefused;
        Lines calls;
    };
    const Case cases[] = {
        // A refused category skips the activation.
        {"category", true, {"category"}},
        {"activation", false, {"category", "activate"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared ahead of the manager in the same scope, so it is destroyed after the manager
        // that holds its address.
        Platform::FakeAudioSession refusing;
        if (c.categoryRefused) {
            refusing.setCategoryFailure("refused");
        } else {
            refusing.setActivationFailure("refused");
        }
        SoundEnvironment refused = environment();
        refused.session = &refusing;
        // The recorder is shared by both cases, so the second starts with one line already there
        // and only the increase is checked.
        const std::size_t before = logged().size();
        AudioEngineManager manager(refused);
        settle(manager);
        EXPECT_EQ(refusing.calls(), c.calls);
        const Lines lines = logged();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), line("Failed to configure audio session error: refused"));
        manager.play(SoundType::ring);
        manager.waitForEngine();
        EXPECT_EQ(heard(), 4000);
        device.render(64);
    }
}

TEST_F(SoundEngineTest, AnEngineThatWillNotStartIsSilentUntilARuleStartsIt) {
    device.setStartFailure("the device is busy");
    AudioEngineManager manager(environment());
    settle(manager);
    EXPECT_EQ(logged(), (Lines{line("Failed to start audio engine error: the device is busy")}));
    manager.play(SoundType::tick);
    manager.waitForEngine();
    EXPECT_FALSE(device.isPlaying());
    EXPECT_EQ(logged().size(), 1u); // a play on a stopped engine logs nothing

    // Clearing the failure starts nothing by itself; the route change posted next is what makes
    // the engine try again.
    device.setStartFailure(std::nullopt);
    session.postRouteChange({{AudioSession::routeChangeReasonKey, 1u}});
    settle(manager);
    manager.play(SoundType::tick);
    manager.waitForEngine();
    // A single 1000: the tick played while the engine was stopped is not made up for later.
    EXPECT_EQ(heard(), 1000);
}

TEST_F(SoundEngineTest, PreloadAfterTheSetUpLoadsNothingTwice) {
    AudioEngineManager manager(environment());
    settle(manager);
    manager.preload();
    manager.waitForEngine();
    // Samplers already loaded are kept, so preload leaves the count at the four lookups of the
    // set-up.
    EXPECT_EQ(lookups(), 4u);
    manager.play(SoundType::pop);
    manager.waitForEngine();
    EXPECT_EQ(heard(), 2000); // one sampler, one note: not two nodes sounding together
}

TEST_F(SoundEngineTest, QuickTicksEachStartANoteAndNoneCutsAnotherShort) {
    AudioEngineManager manager(environment());
    settle(manager);
    for (int i = 0; i < 3; ++i) {
        manager.play(SoundType::tick);
    }
    manager.waitForEngine();
    // Three ticks sound together, 3 * 1000. If each new note replaced the last, this would be
    // 1000.
    EXPECT_EQ(heard(), 3000);
    // Many at once are clipped, not wrapped round.
    for (int i = 0; i < 11; ++i) {
        manager.play(SoundType::win);
    }
    manager.waitForEngine();
    // Eleven wins make 33000, and the three ticks, only one frame in, add 3000. The sum of 36000
    // is held at the 16-bit maximum; wrapped round it would be 36000 - 65536 = -29536.
    EXPECT_EQ(heard(), 32767);
}

// What counts is the type of the reason, not its value: an unsigned integer of either width
// rebuilds, even for the unknown 999, while text and a signed 1 are ignored although QVariant
// could convert them.
TEST_F(SoundEngineTest, ARouteChangeWithAReasonRebuildsTheSamplersAndRestarts) {
    struct Case {
        const char *name;
        QVariantMap userInfo;
        bool rebuilds;
    };
    const Case cases[] = {
        {"no user information", {}, false},
        {"no reason", {{AudioSession::interruptionTypeKey, 1u}}, false},
        {"reason as text", {{AudioSession::routeChangeReasonKey, QStringLiteral("1")}}, false},
        {"reason as signed integer", {{AudioSession::routeChangeReasonKey, 1}}, false},
        {"new device", {{AudioSession::routeChangeReasonKey, 1u}}, true},
        {"unknown reason", {{AudioSession::routeChangeReasonKey, 0u}}, true},
        {"any other value",
         {{AudioSession::routeChangeReasonKey, QVariant::fromValue(Q_UINT64_C(999))}},
         true},
    };
    AudioEngineManager manager(environment());
    settle(manager);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t lookupsBefore = lookups();
        const int startsBefore = device.startCount();
        session.postRouteChange(c.userInfo);
        // Checked before settle, because the decision falls while the notification is delivered:
        // an accepted one leaves exactly one task waiting, an ignored one leaves none.
        EXPECT_EQ(scheduler.pendingCount(), c.rebuilds ? 1u : 0u);
        settle(manager);
        // A rebuild reads all four files again and starts the device once more. An ignored
        // notification must leave both counts alone and the device playing.
        EXPECT_EQ(lookups(), lookupsBefore + (c.rebuilds ? 4 : 0));
        EXPECT_EQ(device.startCount(), startsBefore + (c.rebuilds ? 1 : 0));
        EXPECT_TRUE(device.isPlaying());
    }
    EXPECT_TRUE(logged().empty());
}

TEST_F(SoundEngineTest, AnInterruptionStopsTheEngineAndOnlyAResumableEndRestartsIt) {
    // Without options the key is left out altogether, which is a different case from options of 0.
    const auto interruption = [](QVariant type, std::optional<QVariant> options = {}) {
        QVariantMap userInfo{{AudioSession::interruptionTypeKey, type}};
        if (options) {
            userInfo.insert(AudioSession::interruptionOptionKey, *options);
        }
        return userInfo;
    };
    AudioEngineManager manager(environment());
    settle(manager);

    // Type 1 begins an interruption and type 0 ends it. The stop alone does not touch the
    // samplers, so the lookups stay at 4.
    session.postInterruption(interruption(1u));
    settle(manager);
    EXPECT_FALSE(device.isPlaying());
    EXPECT_EQ(lookups(), 4u); // samplers kept

    // None of these starts anything.
    for (const QVariantMap &userInfo :
         {QVariantMap{}, interruption(0u), interruption(0u, 2u), interruption(0u, 1),
          interruption(2u, 1u), interruption(QStringLiteral("0"), 1u)}) {
        // In turn: no type at all, an end without options, an end whose options lack the resume
        // flag (2 has only the second bit), options of a signed type, an unknown type, and a type
        // given as text. None may even schedule a task.
        session.postInterruption(userInfo);
        EXPECT_EQ(scheduler.pendingCount(), 0u);
    }
    settle(manager);
    EXPECT_FALSE(device.isPlaying());

    // Ended with the should-resume flag: rebuilt and started after 0.1 s.
    session.postInterruption(interruption(0u, 3u));
    // Steps to either side of the delay: nothing has happened at 99 ms, and one millisecond later
    // the engine runs. settle() is not used here since the test must control how far the clock
    // moves.
    scheduler.advance(99ms);
    manager.waitForEngine();
    EXPECT_FALSE(device.isPlaying());
    scheduler.advance(1ms);
    manager.waitForEngine();
    EXPECT_TRUE(device.isPlaying());
    // The samplers survived the stop but are rebuilt all the same: four lookups from the set-up
    // and four from the restart.
    EXPECT_EQ(lookups(), 8u);

    // Ended without it: stays stopped until the next rule that starts the engine.
    session.postInterruption(interruption(1u));
    session.postInterruption(interruption(0u, 0u));
    settle(manager);
    EXPECT_FALSE(device.isPlaying());
    // Shows that the engine was only stopped, not shut down for good: the next accepted route
    // change brings it back.
    session.postRouteChange({{AudioSession::routeChangeReasonKey, 2u}});
    settle(manager);
    EXPECT_TRUE(device.isPlaying());
}

TEST_F(SoundEngineTest, TheBackgroundStopsTheEngineAndTheForegroundRebuildsAfterAMoment) {
    AudioEngineManager manager(environment());
    settle(manager);
    // Drops the calls of the first set-up, so those seen later can only come from the return to
    // the foreground.
    session.clearCalls();

    lifecycle.handleApplicationState(Qt::ApplicationSuspended);
    settle(manager);
    EXPECT_FALSE(device.isPlaying());
    EXPECT_EQ(lookups(), 4u);

    lifecycle.handleApplicationState(Qt::ApplicationActive);
    scheduler.advance(99ms);
    manager.waitForEngine();
    EXPECT_FALSE(device.isPlaying());
    // The session is left alone during the delay too, not just the device.
    EXPECT_TRUE(session.calls().empty());
    scheduler.advance(1ms);
    manager.waitForEngine();
    // Set up again although the samplers were still loaded.
    EXPECT_EQ(session.calls(), (Lines{"category", "activate"}));
    EXPECT_EQ(lookups(), 8u);
    EXPECT_TRUE(device.isPlaying());
    manager.play(SoundType::win);
    manager.waitForEngine();
    EXPECT_EQ(heard(), 3000);
}

// No notification is posted here: the loss of the device itself triggers the rebuild. The start
// count of 2 is the first set-up plus one restart, and 8 lookups show that the samplers were
// loaded anew.
TEST_F(SoundEngineTest, ALostOutputRebuildsAndRestartsOnItsOwn) {
    AudioEngineManager manager(environment());
    settle(manager);
    device.disconnect();
    settle(manager);
    EXPECT_EQ(device.startCount(), 2);
    EXPECT_EQ(lookups(), 8u);
    manager.play(SoundType::pop);
    manager.waitForEngine();
    EXPECT_EQ(heard(), 2000);
}

TEST_F(SoundEngineTest, WithTheSoundSwitchOffNoTaskAndNoEngineIsMade) {
    // Declared before the player, whose callback refers to it, so it is destroyed after the
    // player.
    std::unique_ptr<AudioEngineManager> manager;
    int accesses = 0;
    // Stands in for the shared engine: it creates the manager on first use and counts how often
    // the player asks for it.
    SoundPlayer player([&]() -> AudioEngineManager & {
        ++accesses;
        if (!manager) {
            manager = std::make_unique<AudioEngineManager>(environment());
        }
        return *manager;
    });
    bool enabled = false;
    player.isSoundEnabledProvider = [&] { return enabled; };

    player.play(SoundType::tick);
    player.play(SoundType::win);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    // Runs whatever might be waiting, so that a delayed access to the engine would show up in the
    // count too.
    scheduler.runUntilIdle();
    EXPECT_EQ(accesses, 0);
    EXPECT_EQ(manager, nullptr);

    // Asked on every play: switched on, the first play makes the engine.
    enabled = true;
    player.play(SoundType::tick);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    EXPECT_EQ(accesses, 0); // the caller does not wait for the engine
    // The waiting task fetches the engine and thereby creates it. The manager posts its own set-up
    // only then, so the play that caused the creation comes before any sampler exists.
    scheduler.runUntilIdle();
    ASSERT_NE(manager, nullptr);
    settle(*manager);
    // That first play overtook the set-up, like any play before the samplers are loaded.
    EXPECT_EQ(logged(),
              (Lines{line("Sampler not found for sound type: Tick error: unknown error")}));
    player.play(SoundType::ring);
    settle(*manager);
    // One access for each play made with the switch on; the two plays with it off added none.
    EXPECT_EQ(accesses, 2);
    EXPECT_EQ(heard(), 4000);
}

TEST(SoundPlayerTest, AGateAnswersTrueUntilItIsBound) {
    // The callback aborts the process, so the test would die if creating the player or asking its
    // gate reached for an engine.
    const SoundPlayer player([]() -> AudioEngineManager & { std::abort(); });
    ASSERT_TRUE(player.isSoundEnabledProvider);
    EXPECT_TRUE(player.isSoundEnabledProvider());
    EXPECT_EQ(&SoundPlayer::shared(), &SoundPlayer::shared());
}
