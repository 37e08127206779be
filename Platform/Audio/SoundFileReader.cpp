/*
 * Turns a WAVE file into interleaved 16-bit samples at a requested rate and channel count.
 * readSoundFile() maps the URL to a path, limits the file size and passes the bytes to
 * decodeWav(). That locates the chunks, checks the format, decodes to floats in the target channel
 * layout, resamples, and rounds to 16 bits. The order matters, since the decoding helpers divide
 * by and index with format fields that checkSupported() must have accepted first. Refusals are
 * thrown as AudioError, so a caller never gets a partial buffer.
 */
#include "Platform/Audio/SoundFileReader.h"

#include "Platform/Audio/AudioError.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <string>

namespace Platform {

namespace {

constexpr std::uint16_t formatIntegerPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;

// Anything larger is not a short sound effect; refusing it keeps a bad file from eating memory.
constexpr std::size_t maximumFrames = 44100 * 60;
// 67,108,864 bytes, compared with the file's size before any of it is read into memory.
constexpr qint64 maximumFileBytes = 64 * 1024 * 1024;

// Builds the value byte by byte, so the result does not depend on the machine's byte order or on
// alignment. The bytes 44 AC 00 00 (hex) give 0x44 + (0xAC << 8) = 44100. The caller must make
// sure that offset + size lies within bytes and that size is at most 4.
std::uint32_t readLittleEndian(std::span<const unsigned char> bytes, std::size_t offset,
                               std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return value;
}

struct WaveFormat {
    std::uint16_t encoding = 0;
    int channelCount = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

// data is a view into the file's bytes and owns nothing, so those bytes must outlive it. hasData
// tells an empty data chunk from a missing one, which end in different errors.
struct WaveChunks {
    std::optional<WaveFormat> format;
    std::span<const unsigned char> data;
    bool hasData = false;
};

// Reads the fields at their fixed offsets and leaves judging them to checkSupported(); only the
// chunk's length is checked here, so that the reads stay inside it.
WaveFormat parseFormat(std::span<const unsigned char> chunk) {
    if (chunk.size() < 16) {
        throw AudioError("The WAVE format chunk is too short");
    }
    WaveFormat format;
    format.encoding = static_cast<std::uint16_t>(readLittleEndian(chunk, 0, 2));
    format.channelCount = static_cast<int>(readLittleEndian(chunk, 2, 2));
    format.sampleRate = static_cast<int>(readLittleEndian(chunk, 4, 4));
    format.blockAlign = static_cast<int>(readLittleEndian(chunk, 12, 2));
    format.bitsPerSample = static_cast<int>(readLittleEndian(chunk, 14, 2));
    if (format.encoding == formatExtensible) {
        // The real encoding is the first two bytes of the sub-format GUID.
        if (chunk.size() < 26) {
            throw AudioError("The WAVE extensible format chunk is too short");
        }
        format.encoding = static_cast<std::uint16_t>(readLittleEndian(chunk, 24, 2));
    }
    return format;
}

// Walks the chunk list after the 12-byte header and skips chunks with other ids. A later format
// chunk replaces an earlier one, while the first data chunk wins. Missing chunks are not an error
// here; decodeWav() reports them.
WaveChunks findChunks(std::span<const unsigned char> file) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
        throw AudioError("Not a RIFF/WAVE file");
    }
    WaveChunks chunks;
    std::size_t offset = 12;
    // Fewer than 8 remaining bytes cannot hold a chunk header and end the walk. The condition also
    // keeps offset within the file after the header is skipped, so the subtraction below cannot
    // wrap.
    while (offset + 8 <= file.size()) {
        const auto id = file.subspan(offset, 4);
        const std::size_t declared = readLittleEndian(file, offset + 4, 4);
        offset += 8;
        // A size beyond the end (some writers stream and never fix it up) means "the rest".
        const std::size_t size = std::min(declared, file.size() - offset);
        const auto body = file.subspan(offset, size);
        if (std::memcmp(id.data(), "fmt ", 4) == 0) {
            chunks.format = parseFormat(body);
        } else if (std::memcmp(id.data(), "data", 4) == 0 && !chunks.hasData) {
            chunks.data = body;
            chunks.hasData = true;
        }
        // A 5-byte body advances the offset by 6. The padding may carry it one past the end, which
        // the loop condition handles.
        offset += size + (size % 2); // chunks are padded to an even length
    }
    return chunks;
}

// Lets through only what sampleValue() and decodeFrames() can handle. Once it has passed,
// blockAlign is at least 1, so decodeFrames() can divide by it.
void checkSupported(const WaveFormat &format) {
    const bool integer = format.encoding == formatIntegerPcm &&
                         (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                          format.bitsPerSample == 24 || format.bitsPerSample == 32);
    const bool floating = format.encoding == formatFloat && format.bitsPerSample == 32;
    if (!integer && !floating) {
        throw AudioError("Unsupported WAVE encoding " + std::to_string(format.encoding) + " with " +
                         std::to_string(format.bitsPerSample) + " bits per sample");
    }
    if (format.channelCount < 1 || format.channelCount > 8) {
        throw AudioError("Unsupported WAVE channel count " + std::to_string(format.channelCount));
    }
    // A stored rate too large for int became negative in parseFormat() and is refused here too.
    if (format.sampleRate < 1000 || format.sampleRate > 384000) {
        throw AudioError("Unsupported WAVE sample rate " + std::to_string(format.sampleRate));
    }
    // Samples must be packed without gaps, as decodeFrames() steps by whole sample sizes: 24-bit
    // stereo needs 2 * 24 / 8 = 6 bytes per frame.
    if (format.blockAlign != format.channelCount * format.bitsPerSample / 8) {
        throw AudioError("Inconsistent WAVE block alignment");
    }
}

// One sample as a value in [-1, 1].
float sampleValue(const WaveFormat &format, std::span<const unsigned char> bytes) {
    if (format.encoding == formatFloat) {
        const std::uint32_t bits = readLittleEndian(bytes, 0, 4);
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // NaN and infinities become silence, because clamping does not remove a NaN and it would
        // spread through mixing down and resampling.
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    switch (format.bitsPerSample) {
    case 8: // unsigned, centred on 128
        // Byte 0 gives -1.0, 128 gives 0 and 255 gives about 0.992.
        return (static_cast<float>(bytes[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(readLittleEndian(bytes, 0, 2))) /
               32768.0f;
    case 24: {
        // Shifting left by 8 moves the sample's sign bit to bit 31, and the signed shift back
        // extends it. The bytes 00 00 80 (hex) become -8388608 and so -1.0.
        const auto raw = static_cast<std::int32_t>(readLittleEndian(bytes, 0, 3) << 8);
        return static_cast<float>(raw >> 8) / 8388608.0f;
    }
    // Only 32-bit integers get here, since checkSupported() refused the other widths.
    default:
        return static_cast<float>(static_cast<std::int32_t>(readLittleEndian(bytes, 0, 4))) /
               2147483648.0f;
    }
}

// The file's frames as floats in the target channel layout, still at the file's rate.
std::vector<float> decodeFrames(const WaveFormat &format, std::span<const unsigned char> data,
                                int targetChannels) {
    const auto frameBytes = static_cast<std::size_t>(format.blockAlign);
    // The division drops an incomplete frame at the end: 10 bytes of 4-byte frames count as 2.
    const std::size_t frames = data.size() / frameBytes;
    if (frames == 0) {
        throw AudioError("The WAVE file holds no audio");
    }
    // Counted at the file's own rate, before resampling: the 2,646,000 frames last 60 seconds at
    // 44100 Hz but 30 seconds at 88200 Hz.
    if (frames > maximumFrames) {
        throw AudioError("The WAVE file is too long for a sound effect");
    }
    const auto sampleBytes = static_cast<std::size_t>(format.bitsPerSample / 8);
    const int sourceChannels = format.channelCount;
    std::vector<float> source(static_cast<std::size_t>(sourceChannels));
    std::vector<float> out;
    out.reserve(frames * static_cast<std::size_t>(targetChannels));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < sourceChannels; ++channel) {
            const std::size_t at =
                frame * frameBytes + static_cast<std::size_t>(channel) * sampleBytes;
            source[static_cast<std::size_t>(channel)] =
                sampleValue(format, data.subspan(at, sampleBytes));
        }
        // Mixing down to mono takes the average and not the sum, so the result stays within [-1,
        // 1].
        if (targetChannels == 1 && sourceChannels > 1) {
            float sum = 0;
            for (const float value : source) {
                sum += value;
            }
            out.push_back(sum / static_cast<float>(sourceChannels));
            continue;
        }
        // Source channels repeat when the target has more and are cut off when it has fewer: mono
        // fills both stereo sides, while six channels to stereo keep only the first two.
        for (int channel = 0; channel < targetChannels; ++channel) {
            out.push_back(source[static_cast<std::size_t>(channel % sourceChannels)]);
        }
    }
    return out;
}

// Linear interpolation between neighbouring frames. From 22050 to 44100 Hz the step is 0.5, so
// output frame 1 sits at position 0.5, halfway between input frames 0 and 1. The input must hold
// at least one frame, or inFrames - 1 would wrap; decodeFrames() guarantees that by throwing on
// empty data.
std::vector<float> resample(const std::vector<float> &in, int channels, int fromRate, int toRate) {
    if (fromRate == toRate) {
        return in;
    }
    const auto channelCount = static_cast<std::size_t>(channels);
    const std::size_t inFrames = in.size() / channelCount;
    // At least one frame comes out, even where rounding gives 0, as for one frame taken from
    // 384000 to 44100 Hz.
    const auto outFrames = std::max<std::size_t>(
        1,
        static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) * toRate / fromRate)));
    const double step = static_cast<double>(fromRate) / toRate;
    std::vector<float> out(outFrames * channelCount);
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const double position = static_cast<double>(frame) * step;
        const auto first = std::min(static_cast<std::size_t>(position), inFrames - 1);
        // Past the last input frame both neighbours are that frame, so its value is held.
        const std::size_t second = std::min(first + 1, inFrames - 1);
        const auto fraction = static_cast<float>(position - static_cast<double>(first));
        for (std::size_t channel = 0; channel < channelCount; ++channel) {
            const float a = in[first * channelCount + channel];
            const float b = in[second * channelCount + channel];
            out[frame * channelCount + channel] = a + (b - a) * fraction;
        }
    }
    return out;
}

std::int16_t toSample(float value) {
    // The negative range is one step larger: -1.0 fits as -32768, but 1.0 scales to 32768 and is
    // clamped to 32767.
    const long scaled = std::lround(value * 32768.0f);
    return static_cast<std::int16_t>(std::clamp<long>(scaled, -32768, 32767));
}

} // namespace

PcmBuffer decodeWav(const QByteArray &bytes, PcmFormat target) {
    // resample() divides by both values, so zero must be refused before it runs.
    if (target.channelCount < 1 || target.sampleRate < 1) {
        throw AudioError("Invalid target format");
    }
    // A view of the caller's array without a copy; bytes stays alive until decoding is done.
    const std::span file(reinterpret_cast<const unsigned char *>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()));
    const WaveChunks chunks = findChunks(file);
    if (!chunks.format) {
        throw AudioError("The WAVE file has no format chunk");
    }
    if (!chunks.hasData) {
        throw AudioError("The WAVE file has no data chunk");
    }
    checkSupported(*chunks.format);

    const std::vector<float> frames =
        resample(decodeFrames(*chunks.format, chunks.data, target.channelCount),
                 target.channelCount, chunks.format->sampleRate, target.sampleRate);
    PcmBuffer buffer{target, {}};
    buffer.samples.reserve(frames.size());
    std::transform(frames.begin(), frames.end(), std::back_inserter(buffer.samples), toSample);
    return buffer;
}

PcmBuffer readSoundFile(const QUrl &url, PcmFormat target) {
    QString path;
    if (url.scheme() == QLatin1String("qrc")) {
        // Qt opens resources by a path with a leading colon: qrc:/sounds/tick.wav becomes
        // :/sounds/tick.wav.
        path = QLatin1Char(':') + url.path();
    } else if (url.isLocalFile()) {
        path = url.toLocalFile();
    } else {
        throw AudioError("Sound files are read from local files or resources, not " +
                         url.toDisplayString().toStdString());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw AudioError("Cannot open " + path.toStdString() + ": " +
                         file.errorString().toStdString());
    }
    if (file.size() > maximumFileBytes) {
        throw AudioError("The sound file " + path.toStdString() + " is too large");
    }
    return decodeWav(file.readAll(), target);
}

} // namespace Platform
