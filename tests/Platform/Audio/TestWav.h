#pragma once

// Builds small WAVE files in memory for the audio tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace TestWav {

inline void appendLittleEndian(QByteArray &out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

struct Chunk {
    std::string id;
    QByteArray body;
};

// The format chunk's body.
inline QByteArray formatBody(std::uint16_t encoding, int channels, int sampleRate, int bits) {
    QByteArray body;
    const int blockAlign = channels * bits / 8;
    appendLittleEndian(body, encoding, 2);
    appendLittleEndian(body, static_cast<std::uint32_t>(channels), 2);
    appendLittleEndian(body, static_cast<std::uint32_t>(sampleRate), 4);
    appendLittleEndian(body, static_cast<std::uint32_t>(sampleRate * blockAlign), 4);
    appendLittleEndian(body, static_cast<std::uint32_t>(blockAlign), 2);
    appendLittleEndian(body, static_cast<std::uint32_t>(bits), 2);
    return body;
}

// A RIFF/WAVE file of these chunks; odd-sized chunks get their pad byte.
inline QByteArray file(std::initializer_list<Chunk> chunks) {
    QByteArray body("WAVE");
    for (const Chunk &chunk : chunks) {
        body.append(chunk.id.data(), 4);
        appendLittleEndian(body, static_cast<std::uint32_t>(chunk.body.size()), 4);
        body.append(chunk.body);
        if (chunk.body.size() % 2 != 0) {
            body.append('\0');
        }
    }
    QByteArray out("RIFF");
    appendLittleEndian(out, static_cast<std::uint32_t>(body.size()), 4);
    out.append(body);
    return out;
}

inline QByteArray int16Samples(const std::vector<std::int16_t> &samples) {
    QByteArray out;
    for (const std::int16_t sample : samples) {
        appendLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

// 16-bit PCM with these interleaved samples.
inline QByteArray pcm16(const std::vector<std::int16_t> &samples, int channels = 1,
                        int sampleRate = 44100) {
    return file(
        {{"fmt ", formatBody(1, channels, sampleRate, 16)}, {"data", int16Samples(samples)}});
}

// A mono 16-bit sound holding `level` for `frames` frames: mixes of such sounds are easy to read.
inline QByteArray constant(std::int16_t level, std::size_t frames, int sampleRate = 44100) {
    return pcm16(std::vector<std::int16_t>(frames, level), 1, sampleRate);
}

inline bool write(const QString &path, const QByteArray &bytes) {
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace TestWav
