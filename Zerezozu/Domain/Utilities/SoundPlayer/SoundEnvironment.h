#pragma once

#include "Platform/Audio/AudioOutput.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace Platform {
class AppLifecycle;
class AudioSession;
} // namespace Platform

// What the sound back-ends play through and listen to. system() is the real platform; tests
// swap in fake files, a fake device and a fake session. The session and lifecycle must outlive
// the back-end that uses them.
struct SoundEnvironment {
    // Finds a sound file by base name and extension; nothing when there is none.
    std::function<std::optional<QUrl>(const QString &name, const QString &extension)> findResource;
    // Makes the output the mix goes to, each time an engine starts.
    Platform::AudioOutputFactory makeOutput;
    Platform::AudioSession *session = nullptr;
    Platform::AppLifecycle *lifecycle = nullptr;

    // The app's bundled sounds, the machine's audio output (silent without one), the process's
    // audio session and application lifecycle. Call it on the main thread.
    static SoundEnvironment system();
};

// The app's bundled resource with this base name and extension (":/Sounds/<name>.<extension>"
// among the Qt resources), or nothing.
std::optional<QUrl> bundledSoundFile(const QString &name, const QString &extension);
