/*
 * Checks the mixer's arithmetic and its bookkeeping of voices with short buffers whose sums can be
 * worked out by hand. Each test adds voices, renders a block and compares the exact samples.
 * Rendering is what moves voices forward and ends them, so the order of addVoice() and render()
 * calls decides which frames overlap. A voice is addressed by the id that addVoice() returns or by
 * the owner it was added with.
 */
#include "Platform/Audio/AudioMixer.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using Platform::AudioMixer;
using Platform::PcmBuffer;
using Platform::PcmFormat;
using Samples = std::vector<std::int16_t>;

namespace {

constexpr PcmFormat mono{44100, 1};

std::shared_ptr<const PcmBuffer> sound(Samples samples, PcmFormat format = mono) {
    return std::make_shared<const PcmBuffer>(PcmBuffer{format, std::move(samples)});
}

std::shared_ptr<const PcmBuffer> constant(std::int16_t level, std::size_t frames) {
    return sound(Samples(frames, level));
}

// The size counts samples, not frames: six samples of stereo are three frames.
Samples render(AudioMixer &mixer, std::size_t samples) {
    Samples out(samples, 12345); // garbage that every sample must overwrite
    mixer.render(out);
    return out;
}

} // namespace

TEST(AudioMixerTest, OverlappingVoicesAreSummedAndEndOnTheirOwn) {
    AudioMixer mixer(mono);
    EXPECT_EQ(render(mixer, 3), (Samples{0, 0, 0})); // silence while nothing plays

    mixer.addVoice(sound({100, 200, 300, 400}));
    EXPECT_EQ(render(mixer, 2), (Samples{100, 200}));
    // A second voice starts from its own beginning, over the first one's remainder.
    mixer.addVoice(sound({10, 20, 30, 40, 50}));
    EXPECT_EQ(mixer.activeVoiceCount(), 2u);
    // The first voice has 300 and 400 left while the second starts at 10: 300 + 10, 400 + 20, then
    // 30 alone.
    EXPECT_EQ(render(mixer, 3), (Samples{310, 420, 30}));
    EXPECT_EQ(mixer.activeVoiceCount(), 1u); // the first ended with its last frame
    EXPECT_EQ(render(mixer, 4), (Samples{40, 50, 0, 0}));
    EXPECT_EQ(mixer.activeVoiceCount(), 0u);
}

TEST(AudioMixerTest, ClipsTheSumToTheSampleRange) {
    AudioMixer mixer(mono);
    // The sums are 90000, -90000 and 100. The last one stays exact because 20000 and -20000
    // cancel.
    mixer.addVoice(sound({30000, -30000, 20000}));
    mixer.addVoice(sound({30000, -30000, -20000}));
    mixer.addVoice(sound({30000, -30000, 100}));
    // Far beyond the range either way: held at the limits instead of wrapping round.
    EXPECT_EQ(render(mixer, 3), (Samples{32767, -32768, 100}));
}

TEST(AudioMixerTest, MixesInterleavedChannelsFrameByFrame) {
    constexpr PcmFormat stereo{44100, 2};
    AudioMixer mixer(stereo);
    mixer.addVoice(sound({1, -1, 2, -2}, stereo));
    mixer.addVoice(sound({10, 20}, stereo));
    // The second voice has a single frame, so it adds 10 to the left and 20 to the right of the
    // first frame only: 1 + 10 and -1 + 20.
    EXPECT_EQ(render(mixer, 6), (Samples{11, 19, 2, -2, 0, 0}));
}

TEST(AudioMixerTest, GainAndRateShapeAVoice) {
    AudioMixer mixer(mono);
    mixer.addVoice(constant(1000, 4), 0.5f);
    EXPECT_EQ(render(mixer, 4), (Samples{500, 500, 500, 500}));

    // Twice the rate: every other frame, half as long (an octave up).
    mixer.addVoice(sound({0, 10, 20, 30, 40, 50}), 1.0f, 2.0);
    // The read position goes 0, 2, 4 and then 6, which is past the last frame, so the fourth
    // sample is silent.
    EXPECT_EQ(render(mixer, 4), (Samples{0, 20, 40, 0}));
    // Half the rate: frames in between are interpolated.
    mixer.addVoice(sound({0, 100}), 1.0f, 0.5);
    // Positions 0, 0.5, 1 and 1.5 are read. The last has no following frame to blend with, so it
    // repeats 100.
    EXPECT_EQ(render(mixer, 4), (Samples{0, 50, 100, 100}));
    EXPECT_EQ(mixer.activeVoiceCount(), 0u);
}

TEST(AudioMixerTest, StopsSingleVoicesOrEverythingOfAnOwner) {
    AudioMixer mixer(mono);
    // Owners are told apart by address alone; the equal values show that the contents play no
    // part.
    const int ownerA = 0;
    const int ownerB = 0;
    const AudioMixer::VoiceId first = mixer.addVoice(constant(1, 10), 1.0f, 1.0, &ownerA);
    mixer.addVoice(constant(10, 10), 1.0f, 1.0, &ownerA);
    const AudioMixer::VoiceId other = mixer.addVoice(constant(100, 10), 1.0f, 1.0, &ownerB);

    mixer.stopVoice(first);
    EXPECT_FALSE(mixer.isPlaying(first));
    // With the first voice gone, 10 and 100 remain. Stopping owner A then leaves only the 100.
    EXPECT_EQ(render(mixer, 1), (Samples{110}));
    mixer.stopVoices(&ownerA);
    EXPECT_EQ(render(mixer, 1), (Samples{100}));
    EXPECT_TRUE(mixer.isPlaying(other));
    mixer.stopAll();
    EXPECT_EQ(mixer.activeVoiceCount(), 0u);
}

TEST(AudioMixerTest, AVoiceBeyondTheLimitReplacesTheOldest) {
    AudioMixer mixer(mono);
    const AudioMixer::VoiceId oldest = mixer.addVoice(constant(1, 100));
    // Starts at 1 because the oldest voice already takes one place.
    for (std::size_t i = 1; i < AudioMixer::maximumVoices; ++i) {
        mixer.addVoice(constant(1, 100));
    }
    EXPECT_EQ(mixer.activeVoiceCount(), AudioMixer::maximumVoices);
    const AudioMixer::VoiceId newest = mixer.addVoice(constant(1, 100));
    EXPECT_EQ(mixer.activeVoiceCount(), AudioMixer::maximumVoices);
    EXPECT_FALSE(mixer.isPlaying(oldest));
    EXPECT_TRUE(mixer.isPlaying(newest));
}

TEST(AudioMixerTest, RefusesSoundsItCannotMix) {
    AudioMixer mixer(mono);
    EXPECT_THROW(mixer.addVoice(nullptr), std::invalid_argument);
    // Two samples make one complete stereo frame, so the channel count is the only thing wrong
    // here; in the next call it is the sample rate.
    EXPECT_THROW(mixer.addVoice(sound({1, 2}, PcmFormat{44100, 2})), std::invalid_argument);
    EXPECT_THROW(mixer.addVoice(sound({1, 2}, PcmFormat{48000, 1})), std::invalid_argument);
    EXPECT_THROW(mixer.addVoice(sound({})), std::invalid_argument);
    // At rate 0 the read position would never advance and the voice would never end.
    EXPECT_THROW(mixer.addVoice(constant(1, 2), 1.0f, 0.0), std::invalid_argument);
    EXPECT_EQ(mixer.activeVoiceCount(), 0u);
}
