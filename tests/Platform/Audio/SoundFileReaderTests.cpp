#include "Platform/Audio/AudioError.h"
#include "Platform/Audio/SoundFileReader.h"
#include "tests/Platform/Audio/TestWav.h"

#include <QTemporaryDir>
#include <QUrl>
#include <cstring>
#include <gtest/gtest.h>

using Platform::AudioError;
using Platform::decodeWav;
using Platform::PcmFormat;
using Samples = std::vector<std::int16_t>;

namespace {

constexpr PcmFormat monoOutput{44100, 1};
constexpr PcmFormat stereoOutput{44100, 2};

QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray out;
    for (const int value : values) {
        out.append(static_cast<char>(value));
    }
    return out;
}

QByteArray float32(std::initializer_list<float> values) {
    QByteArray out;
    for (const float value : values) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        TestWav::appendLittleEndian(out, bits, 4);
    }
    return out;
}

} // namespace

TEST(SoundFileReaderTest, DecodesEachSampleEncodingIntoSixteenBits) {
    struct Case {
        const char *name;
        std::uint16_t encoding;
        int bits;
        QByteArray data;
        Samples expected;
    };
    const Case cases[] = {
        {"16-bit",
         1,
         16,
         TestWav::int16Samples({0, 1000, -1000, 32767, -32768}),
         {0, 1000, -1000, 32767, -32768}},
        // 8-bit samples are unsigned around 128.
        {"8-bit", 1, 8, bytesOf({128, 192, 64, 255, 0}), {0, 16384, -16384, 32512, -32768}},
        // 24-bit: 0x400000 is half scale, 0xC00000 minus half.
        {"24-bit", 1, 24, bytesOf({0, 0, 0x40, 0, 0, 0xC0}), {16384, -16384}},
        {"32-bit", 1, 32, bytesOf({0, 0, 0, 0x40, 0, 0, 0, 0xC0}), {16384, -16384}},
        // Floats beyond full scale are clipped rather than wrapped.
        {"float", 3, 32, float32({0.5f, -0.5f, 2.0f, -2.0f}), {16384, -16384, 32767, -32768}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray wav = TestWav::file(
            {{"fmt ", TestWav::formatBody(c.encoding, 1, 44100, c.bits)}, {"data", c.data}});
        const Platform::PcmBuffer buffer = decodeWav(wav, monoOutput);
        EXPECT_EQ(buffer.format, monoOutput);
        EXPECT_EQ(buffer.samples, c.expected);
    }
}

TEST(SoundFileReaderTest, FitsTheChannelsToTheTarget) {
    // Mono is copied to both sides; stereo folded to mono is the average.
    EXPECT_EQ(decodeWav(TestWav::pcm16({100, -200}), stereoOutput).samples,
              (Samples{100, 100, -200, -200}));
    EXPECT_EQ(decodeWav(TestWav::pcm16({100, 300, -200, -400}, 2), monoOutput).samples,
              (Samples{200, -300}));
    const Platform::PcmBuffer kept = decodeWav(TestWav::pcm16({1, 2, 3, 4}, 2), stereoOutput);
    EXPECT_EQ(kept.samples, (Samples{1, 2, 3, 4}));
    EXPECT_EQ(kept.frameCount(), 2u);
}

TEST(SoundFileReaderTest, ConvertsTheRateByInterpolating) {
    const Platform::PcmBuffer doubled =
        decodeWav(TestWav::pcm16({0, 1000, 2000}, 1, 22050), monoOutput);
    // Twice the frames; the new frames lie between their neighbours, the last one is held.
    EXPECT_EQ(doubled.samples, (Samples{0, 500, 1000, 1500, 2000, 2000}));

    const Platform::PcmBuffer halved =
        decodeWav(TestWav::pcm16({0, 1, 2, 3, 4, 5, 6, 7}, 1, 88200), monoOutput);
    EXPECT_EQ(halved.samples, (Samples{0, 2, 4, 6}));
}

TEST(SoundFileReaderTest, SkipsOtherChunksAndTheirPadding) {
    // An odd-sized chunk before the audio must be skipped with its pad byte.
    const QByteArray wav = TestWav::file({{"LIST", QByteArray("abc")},
                                          {"fmt ", TestWav::formatBody(1, 1, 44100, 16)},
                                          {"junk", QByteArray("x")},
                                          {"data", TestWav::int16Samples({7, 8})}});
    EXPECT_EQ(decodeWav(wav, monoOutput).samples, (Samples{7, 8}));
}

TEST(SoundFileReaderTest, ReadsTheAudioThatIsThereWhenTheDataSizeOverstatesIt) {
    QByteArray wav = TestWav::pcm16({5, 6, 7});
    // A streaming writer leaves the data size at its maximum; a truncated file has less too.
    const qsizetype dataSize = wav.indexOf("data") + 4;
    for (int i = 0; i < 4; ++i) {
        wav[dataSize + i] = static_cast<char>(0xFF);
    }
    wav.append('\x09'); // half a frame at the end is dropped
    EXPECT_EQ(decodeWav(wav, monoOutput).samples, (Samples{5, 6, 7}));
}

TEST(SoundFileReaderTest, RefusesWhatIsNotAReadableSound) {
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not RIFF", QByteArray("OggS0000WAVEfmt ")},
        {"RIFF but not WAVE", QByteArray("RIFF\x04\0\0\0AVI ", 12)},
        {"no format chunk", TestWav::file({{"data", TestWav::int16Samples({1})}})},
        {"no data chunk", TestWav::file({{"fmt ", TestWav::formatBody(1, 1, 44100, 16)}})},
        {"short format chunk",
         TestWav::file({{"fmt ", QByteArray(10, '\0')}, {"data", TestWav::int16Samples({1})}})},
        {"compressed", TestWav::file({{"fmt ", TestWav::formatBody(2, 1, 44100, 4)},
                                      {"data", QByteArray(8, '\0')}})},
        {"12-bit", TestWav::file({{"fmt ", TestWav::formatBody(1, 1, 44100, 12)},
                                  {"data", QByteArray(8, '\0')}})},
        {"no channels", TestWav::file({{"fmt ", TestWav::formatBody(1, 0, 44100, 16)},
                                       {"data", QByteArray(8, '\0')}})},
        {"absurd rate", TestWav::file({{"fmt ", TestWav::formatBody(1, 1, 10, 16)},
                                       {"data", QByteArray(8, '\0')}})},
        {"no frames",
         TestWav::file({{"fmt ", TestWav::formatBody(1, 1, 44100, 16)}, {"data", QByteArray()}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(decodeWav(c.bytes, stereoOutput), AudioError);
    }
}

TEST(SoundFileReaderTest, ReadsLocalFilesAndReportsThoseItCannotOpen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Tick.wav"));
    ASSERT_TRUE(TestWav::write(path, TestWav::pcm16({3, 4})));

    EXPECT_EQ(Platform::readSoundFile(QUrl::fromLocalFile(path), monoOutput).samples,
              (Samples{3, 4}));
    EXPECT_THROW(Platform::readSoundFile(QUrl::fromLocalFile(dir.filePath("Gone.wav")), monoOutput),
                 AudioError);
    EXPECT_THROW(Platform::readSoundFile(QUrl("qrc:/no/such/sound.wav"), monoOutput), AudioError);
    EXPECT_THROW(Platform::readSoundFile(QUrl("https://example.com/Tick.wav"), monoOutput),
                 AudioError);
}
