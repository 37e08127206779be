#include "Platform/Speech/RecordingSpeech.h"
#include "Platform/Speech/SpeechSynthesizer.h"
#include "Platform/Speech/SpeechUtterance.h"
#include "Platform/Speech/TextToSpeechEngine.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Platform::Speech;

namespace {

class SpeechSynthesizerTest : public ::testing::Test {
protected:
    SpeechSynthesizerTest() { ZerezozuCore::setMainScheduler(&scheduler); }
    ~SpeechSynthesizerTest() override { ZerezozuCore::setMainScheduler(nullptr); }

    std::chrono::milliseconds elapsed(ZerezozuCore::Scheduler::TimePoint point) const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(point - start);
    }

    ZerezozuCore::VirtualScheduler scheduler;
    ZerezozuCore::Scheduler::TimePoint start = scheduler.now();
    RecordingSpeech speech;
};

TEST(SpeechUtteranceTest, RateMapsOntoQtScale) {
    const struct {
        float rate;
        double expected;
    } cases[] = {
        {0.4f, -0.2},
        {0.5f, 0.0},
        {0.0f, -1.0},
        {1.0f, 1.0},
        {0.75f, 0.5},
        // Out of range is held at the ends.
        {-0.3f, -1.0},
        {1.7f, 1.0},
    };
    for (const auto &testCase : cases) {
        const SpeechUtterance utterance{QStringLiteral("x"), testCase.rate};
        EXPECT_NEAR(utterance.engineRate(), testCase.expected, 1e-6) << testCase.rate;
    }
    EXPECT_EQ(SpeechUtterance{}.rate, 0.5f);
}

TEST_F(SpeechSynthesizerTest, SecondUtteranceWaitsForTheFirst) {
    speech.setUtteranceDuration(2s);
    SpeechSynthesizer synthesizer;
    EXPECT_EQ(speech.enginesMade(), 0) << "the engine is made on the first utterance";

    synthesizer.speak({QStringLiteral("Pizza"), 0.4f});
    scheduler.advance(500ms);
    synthesizer.speak({QStringLiteral("Sushi"), 0.4f});

    ASSERT_EQ(speech.spoken().size(), 1u);
    EXPECT_TRUE(synthesizer.isSpeaking());
    EXPECT_EQ(synthesizer.queuedCount(), 1u);
    EXPECT_EQ(speech.speakingCount(), 1);

    scheduler.advance(1500ms);
    ASSERT_EQ(speech.spoken().size(), 2u);
    EXPECT_EQ(speech.spoken()[0].text, QStringLiteral("Pizza"));
    EXPECT_EQ(speech.spoken()[1].text, QStringLiteral("Sushi"));
    EXPECT_EQ(elapsed(speech.spoken()[0].startedAt), 0ms);
    EXPECT_EQ(elapsed(speech.spoken()[1].startedAt), 2000ms);
    EXPECT_NEAR(speech.spoken()[1].engineRate, -0.2, 1e-6);
    EXPECT_EQ(speech.enginesMade(), 1);

    scheduler.advance(2s);
    EXPECT_FALSE(synthesizer.isSpeaking());
    EXPECT_EQ(speech.speakingCount(), 0);

    // Idle again: the next one starts at once.
    synthesizer.speak({QStringLiteral("Tacos")});
    ASSERT_EQ(speech.spoken().size(), 3u);
    EXPECT_EQ(elapsed(speech.spoken()[2].startedAt), 4000ms);
    EXPECT_NEAR(speech.spoken()[2].engineRate, 0.0, 1e-6);
}

TEST_F(SpeechSynthesizerTest, SpeakingChangedOnlyAtStartAndEndOfARun) {
    SpeechSynthesizer synthesizer;
    int changes = 0;
    QObject::connect(&synthesizer, &SpeechSynthesizer::speakingChanged, [&] { ++changes; });
    synthesizer.speak({QStringLiteral("a")});
    synthesizer.speak({QStringLiteral("b")});
    synthesizer.speak({QStringLiteral("c")});
    scheduler.runUntilIdle();
    EXPECT_EQ(speech.spoken().size(), 3u);
    EXPECT_EQ(changes, 2);
}

TEST_F(SpeechSynthesizerTest, StopDropsTheQueue) {
    SpeechSynthesizer synthesizer;
    synthesizer.speak({QStringLiteral("a")});
    synthesizer.speak({QStringLiteral("b")});
    synthesizer.stopSpeaking();
    EXPECT_FALSE(synthesizer.isSpeaking());
    EXPECT_EQ(speech.speakingCount(), 0);
    scheduler.runUntilIdle();
    EXPECT_EQ(speech.spoken().size(), 1u);
}

TEST_F(SpeechSynthesizerTest, DestroyingStopsTheSpeechAndDropsTheQueue) {
    {
        SpeechSynthesizer synthesizer;
        synthesizer.speak({QStringLiteral("a")});
        synthesizer.speak({QStringLiteral("b")});
    }
    EXPECT_EQ(speech.speakingCount(), 0);
    scheduler.runUntilIdle();
    EXPECT_EQ(speech.spoken().size(), 1u);
}

TEST_F(SpeechSynthesizerTest, SilentWithoutEngineOrAfterAnEngineError) {
    {
        speech.setAvailable(false);
        SpeechSynthesizer synthesizer;
        synthesizer.speak({QStringLiteral("a")});
        synthesizer.speak({QStringLiteral("b")});
        EXPECT_FALSE(synthesizer.isSpeaking());
        EXPECT_TRUE(synthesizer.isSilenced());
        EXPECT_TRUE(speech.spoken().empty());
        speech.setAvailable(true);
    }
    {
        SpeechSynthesizer synthesizer;
        speech.failNextUtterance();
        synthesizer.speak({QStringLiteral("a")});
        synthesizer.speak({QStringLiteral("b")});
        scheduler.runUntilIdle();
        EXPECT_FALSE(synthesizer.isSpeaking());
        EXPECT_EQ(synthesizer.queuedCount(), 0u);
        EXPECT_TRUE(synthesizer.isSilenced());
        EXPECT_EQ(speech.spoken().size(), 1u) << "nothing more is handed to a failed engine";
    }
    // A synthesiser of another screen starts afresh.
    SpeechSynthesizer synthesizer;
    synthesizer.speak({QStringLiteral("c")});
    EXPECT_TRUE(synthesizer.isSpeaking());
}

TEST_F(SpeechSynthesizerTest, UnknownQtEngineIsSilent) {
    SpeechSynthesizer synthesizer(
        std::make_unique<TextToSpeechEngine>(QStringLiteral("no-such-engine")));
    synthesizer.speak({QStringLiteral("a")});
    EXPECT_FALSE(synthesizer.isSpeaking());
    EXPECT_TRUE(synthesizer.isSilenced());
}

} // namespace
