#pragma once

#include "Platform/Audio/SerialQueue.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundEnvironment.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundType.h"

#include <QObject>
#include <QVariantMap>
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Platform {
class AudioEngine;
class AudioPlayer;
} // namespace Platform

// A second sound back-end beside the sampler engine: a pool of prepared file players per sound,
// played in turn, so that a sound can overlap itself up to the pool's size. The pools are built
// and rebuilt on a serial queue of the manager's own; it rebuilds them after route changes and
// resumed interruptions. A sound whose file is missing, or whose players cannot be made, has a
// smaller pool or none, without a word in the log. Made and used on the main thread.
class AVAudioSoundManager final : public QObject {
    Q_OBJECT

public:
    // Players made for each sound.
    static constexpr int poolSize = 4;

    // Builds every pool before it returns.
    explicit AVAudioSoundManager(SoundEnvironment environment = SoundEnvironment::system());
    ~AVAudioSoundManager() override;

    // Plays `sound` on the next player of its pool (the pool's players take turns; one still
    // sounding starts over). Returns at once; a sound without a pool plays nothing.
    void play(SoundType sound);

    // The players in the sound's pool (0 when it has none) and the player the next play takes.
    // Both wait for the work queued so far.
    std::size_t playerCount(SoundType sound) const;
    std::optional<int> currentIndex(SoundType sound) const;

    // Waits until the queue has run everything handed to it so far.
    void waitForAudioQueue() const;

    // The notification handlers; they run on the posting thread.
    void handleRouteChange(const QVariantMap &userInfo);
    void handleInterruption(const QVariantMap &userInfo);
    void handleAppWillEnterForeground();

private:
    void configureAudioSession();
    void preloadAll();
    void loadPlayers(SoundType sound);
    void reloadAll();

    const SoundEnvironment m_environment;
    // Touched only on m_audioQueue.
    std::unordered_map<SoundType, std::vector<std::unique_ptr<Platform::AudioPlayer>>> m_playerPool;
    std::unordered_map<SoundType, int> m_currentIndex;
    std::unique_ptr<Platform::AudioEngine> m_output; // the mix all players play into
    mutable Platform::SerialQueue m_audioQueue;
};
