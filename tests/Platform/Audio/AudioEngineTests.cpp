/*
 * Runs the audio engine, its samplers and players against a fake device that renders only when a
 * test asks, so the output can be compared sample by sample. Sound files of constant level are
 * written to a temporary folder, loaded into a sampler or player, mixed by the engine's main mixer
 * and read back from the device. A sampler has to be attached before it loads, and attached and
 * connected before its notes sound. The last tests cover an output without a device and the choice
 * of output for the machine at hand.
 */
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioError.h"
#include "Platform/Audio/AudioPlayer.h"
#include "Platform/Audio/AudioSampler.h"
#include "Platform/Audio/FakeAudioDevice.h"
#include "Platform/Audio/SilentAudioOutput.h"
#include "Platform/Audio/SinkAudioOutput.h"
#include "tests/Platform/Audio/TestWav.h"

#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Platform::AudioEngine;
using Platform::AudioSampler;
using Platform::FakeAudioDevice;
using Samples = std::vector<std::int16_t>;

namespace {

// The device is a fixture member, so it outlives the engines, which are locals of the test bodies
// and hold outputs made by its factory.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // A mono file of `frames` frames at `level`; the engine decodes it to stereo.
    QUrl soundFile(const QString &name, std::int16_t level, std::size_t frames) {
        const QString path = m_dir.filePath(name + QStringLiteral(".wav"));
        // A fatal assertion cannot be used in a function that returns a value, so a failed write
        // is recorded here and the test goes on.
        EXPECT_TRUE(TestWav::write(path, TestWav::constant(level, frames)));
        return QUrl::fromLocalFile(path);
    }

    // The left channel of the next `frames` frames the device plays.
    Samples play(std::size_t frames) {
        // Drops what was rendered earlier, so the result holds only the frames requested now.
        device.takeSamples();
        EXPECT_TRUE(device.render(frames));
        const Samples stereo = device.takeSamples();
        Samples left;
        // Samples are interleaved left and right: play(2) reads four samples and returns two.
        for (std::size_t i = 0; i < stereo.size(); i += 2) {
            EXPECT_EQ(stereo[i], stereo[i + 1]) << "mono is played on both sides";
            left.push_back(stereo[i]);
        }
        return left;
    }

    QTemporaryDir m_dir;
    FakeAudioDevice device;
};

} // namespace

TEST_F(AudioEngineTest, OverlappingNotesAreMixedIntoTheOutputAndClipped) {
    AudioEngine engine(device.outputFactory());
    AudioSampler loud;
    AudioSampler soft;
    for (AudioSampler *sampler : {&loud, &soft}) {
        engine.attach(*sampler);
        engine.connectToMainMixer(*sampler);
    }
    loud.loadAudioFile(soundFile("Loud", 20000, 4));
    soft.loadAudioFile(soundFile("Soft", 1000, 6));
    engine.start();
    ASSERT_TRUE(device.isPlaying());

    soft.startNote(AudioSampler::rootNote, 127, 0);
    EXPECT_EQ(play(2), (Samples{1000, 1000}));
    // Two more note-ons of one sampler sound together: no note-off cuts the first short.
    loud.startNote(AudioSampler::rootNote, 127, 0);
    loud.startNote(AudioSampler::rootNote, 127, 0);
    // The soft note has four of its six frames left, so the first four frames sum to 20000 + 20000
    // + 1000 = 41000 and are held at 32767. All three voices then end together, which leaves two
    // frames of silence.
    EXPECT_EQ(play(6), (Samples{32767, 32767, 32767, 32767, 0, 0}));
    EXPECT_EQ(engine.mainMixer().activeVoiceCount(), 0u);

    // Velocity sets the loudness.
    loud.startNote(AudioSampler::rootNote, 0, 0);
    soft.startNote(AudioSampler::rootNote, 64, 0);
    // Velocity 0 adds nothing, and velocity 64 scales by 64/127: 1000 becomes 503.9, rounded to
    // 504.
    EXPECT_EQ(play(1), (Samples{504}));
}

TEST_F(AudioEngineTest, NotesAreSilentUntilTheSamplerIsReadyAndTheEngineRuns) {
    AudioEngine engine(device.outputFactory());
    AudioSampler sampler;
    // Loading needs an attached sampler; the same kind of file loads without error once attach()
    // has run.
    EXPECT_THROW(sampler.loadAudioFile(soundFile("Tick", 1000, 4)), Platform::AudioError);

    engine.attach(sampler);
    sampler.loadAudioFile(soundFile("Tick", 1000, 4));
    engine.start();
    sampler.startNote(AudioSampler::rootNote, 127, 0); // not connected yet
    EXPECT_EQ(engine.mainMixer().activeVoiceCount(), 0u);

    engine.connectToMainMixer(sampler);
    engine.stop();
    sampler.startNote(AudioSampler::rootNote, 127, 0); // engine stopped
    EXPECT_EQ(engine.mainMixer().activeVoiceCount(), 0u);

    engine.start();
    sampler.startNote(AudioSampler::rootNote, 127, 0);
    EXPECT_EQ(engine.mainMixer().activeVoiceCount(), 1u);
    // Stopping ends what still sounds; detaching ends the node's own notes.
    engine.stop();
    EXPECT_EQ(engine.mainMixer().activeVoiceCount(), 0u);
    engine.start();
    sampler.startNote(AudioSampler::rootNote, 127, 0);
    // The engine is still running here, so it is the detaching that ends the note.
    engine.detach(sampler);
    EXPECT_EQ(engine.mainMixer().activeVoiceCount(), 0u);
    EXPECT_EQ(engine.attachedNodeCount(), 0u);
    // Detaching also undoes the attachment, so the sampler cannot be connected again without a new
    // attach().
    EXPECT_THROW(engine.connectToMainMixer(sampler), std::logic_error);
}

TEST_F(AudioEngineTest, AFailedLoadKeepsTheSoundLoadedBefore) {
    AudioEngine engine(device.outputFactory());
    AudioSampler sampler;
    engine.attach(sampler);
    engine.connectToMainMixer(sampler);
    sampler.loadAudioFile(soundFile("Tick", 1000, 4));
    const QString broken = m_dir.filePath("Broken.wav");
    ASSERT_TRUE(TestWav::write(broken, QByteArray("not a sound")));
    // The file exists but holds no sound, so it is the decoding that fails.
    EXPECT_THROW(sampler.loadAudioFile(QUrl::fromLocalFile(broken)), Platform::AudioError);
    EXPECT_TRUE(sampler.isLoaded());
    engine.start();
    sampler.startNote(AudioSampler::rootNote, 127, 0);
    // Level 1000 is that of the first file, which shows that its samples are still the ones in
    // use.
    EXPECT_EQ(play(1), (Samples{1000}));
}

TEST_F(AudioEngineTest, AnOutputThatWillNotStartLeavesTheEngineStopped) {
    AudioEngine engine(device.outputFactory());
    device.setStartFailure("the device is busy");
    try {
        engine.start();
        FAIL() << "start succeeded";
    } catch (const Platform::AudioError &error) {
        EXPECT_STREQ(error.what(), "the device is busy");
    }
    EXPECT_FALSE(engine.isRunning());

    // A failed start must not spoil the engine: the same object starts once the device allows it.
    // The count of 1 below also shows that the failed attempt is not counted.
    device.setStartFailure(std::nullopt);
    engine.start();
    engine.start(); // running already: no second output
    EXPECT_EQ(device.startCount(), 1);
    engine.stop();
    engine.stop();
    EXPECT_EQ(device.stopCount(), 1);
}

TEST_F(AudioEngineTest, ALostDeviceStopsTheEngineAndReportsAConfigurationChange) {
    AudioEngine engine(device.outputFactory());
    QSignalSpy changed(&engine, &AudioEngine::configurationChanged);
    engine.start();
    device.disconnect();
    // Handled on the engine's thread (here the test's), not inside the device's report.
    EXPECT_EQ(changed.count(), 0);
    // Runs the event loop for up to a second, which lets the queued report reach the engine.
    ASSERT_TRUE(changed.wait(1000));
    EXPECT_FALSE(engine.isRunning());

    // A failure reported by an output that was already replaced is old news.
    engine.start();
    device.disconnect();
    // The stop and start happen before any event is processed, so the second report is still
    // queued when a new output takes over. processEvents() then delivers it, and it must neither
    // stop the new output nor raise the count above 1.
    engine.stop();
    engine.start();
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(engine.isRunning());
}

TEST_F(AudioEngineTest, APlayerPlaysItsFileOnceAtATime) {
    AudioEngine engine(device.outputFactory());
    Platform::AudioPlayer player(soundFile("Pop", 1000, 4), engine);
    EXPECT_FALSE(player.play()); // the engine is not running
    EXPECT_FALSE(player.isPlaying());

    engine.start();
    player.setVolume(0.5f);
    EXPECT_TRUE(player.play());
    EXPECT_TRUE(player.play()); // still sounding: not started twice
    // Half of 1000. A second voice from the repeated play() would have doubled this to 1000.
    EXPECT_EQ(play(2), (Samples{500, 500}));
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    player.setVolume(1.0f);
    EXPECT_TRUE(player.play()); // from the beginning again
    // The file has four frames, so the fifth is silent and the player counts as finished without a
    // call to stop().
    EXPECT_EQ(play(5), (Samples{1000, 1000, 1000, 1000, 0}));
    EXPECT_FALSE(player.isPlaying());

    // The constructor loads the file, so a missing one is reported there and not at the first
    // play().
    EXPECT_THROW(Platform::AudioPlayer(QUrl::fromLocalFile(m_dir.filePath("Gone.wav")), engine),
                 Platform::AudioError);
}

TEST(SilentAudioOutputTest, AnEngineWithoutADeviceRunsAndPlaysNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Tick.wav");
    ASSERT_TRUE(TestWav::write(path, TestWav::constant(1000, 44100)));

    AudioEngine engine([] { return std::make_unique<Platform::SilentAudioOutput>(); });
    AudioSampler sampler;
    engine.attach(sampler);
    engine.connectToMainMixer(sampler);
    sampler.loadAudioFile(QUrl::fromLocalFile(path));
    EXPECT_NO_THROW(engine.start());
    EXPECT_TRUE(engine.isRunning());
    // Nothing pulls the mix; the voices still cannot pile up.
    for (int i = 0; i < 100; ++i) {
        sampler.startNote(AudioSampler::rootNote, 127, 0);
    }
    // This equality holds only while the limit is at most 100, the number of notes started above;
    // a higher limit needs a longer loop.
    EXPECT_EQ(engine.mainMixer().activeVoiceCount(), Platform::AudioMixer::maximumVoices);
    engine.stop();
    EXPECT_FALSE(engine.isRunning());
}

TEST(SystemAudioOutputTest, IsSilentExactlyWhenTheMachineHasNoAudioOutput) {
    const std::unique_ptr<Platform::AudioOutput> output = Platform::makeSystemAudioOutput();
    // Which branch runs depends on the machine, so a single run checks only one of the two
    // outputs.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        EXPECT_NE(dynamic_cast<Platform::SilentAudioOutput *>(output.get()), nullptr);
        // And an engine over it starts without error and without waiting for a device.
        AudioEngine engine;
        EXPECT_NO_THROW(engine.start());
        EXPECT_TRUE(engine.isRunning());
    } else {
        EXPECT_NE(dynamic_cast<Platform::SinkAudioOutput *>(output.get()), nullptr);
    }
}
