#pragma once

#include "Platform/Audio/PcmBuffer.h"

#include <QByteArray>
#include <QUrl>

namespace Platform {

// Decodes a RIFF/WAVE file (integer PCM of 8, 16, 24 or 32 bits, or 32-bit float, any channel
// count) into `target`: channels are duplicated or folded down, the rate is converted linearly.
// Throws AudioError when the bytes are not a WAVE file this can read, or hold no audio.
PcmBuffer decodeWav(const QByteArray &bytes, PcmFormat target);

// Reads and decodes the sound file at `url`: a local file or a Qt resource ("qrc:").
// Throws AudioError when the file cannot be read or decoded.
PcmBuffer readSoundFile(const QUrl &url, PcmFormat target);

} // namespace Platform
