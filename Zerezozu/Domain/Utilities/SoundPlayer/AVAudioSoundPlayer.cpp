#include "Zerezozu/Domain/Utilities/SoundPlayer/AVAudioSoundPlayer.h"

#include "Platform/AppLifecycle/AppLifecycle.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioError.h"
#include "Platform/Audio/AudioPlayer.h"
#include "Platform/Audio/AudioSession.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundFileName.h"

AVAudioSoundManager::AVAudioSoundManager(SoundEnvironment environment)
    : m_environment(std::move(environment))
    , m_audioQueue(QStringLiteral("rer.ovozuvoz.edudi"), QThread::HighestPriority) {
    configureAudioSession();
    m_audioQueue.postAndWait([this] {
        m_output = std::make_unique<Platform::AudioEngine>(m_environment.makeOutput);
        preloadAll();
    });
    connect(m_environment.session, &Platform::AudioSession::routeChanged, this,
            &AVAudioSoundManager::handleRouteChange, Qt::DirectConnection);
    connect(m_environment.session, &Platform::AudioSession::interruption, this,
            &AVAudioSoundManager::handleInterruption, Qt::DirectConnection);
    connect(m_environment.lifecycle, &Platform::AppLifecycle::willEnterForeground, this,
            &AVAudioSoundManager::handleAppWillEnterForeground, Qt::DirectConnection);
}

AVAudioSoundManager::~AVAudioSoundManager() {
    // The players and their output belong to the queue's thread: they end there.
    m_audioQueue.postAndWait([this] {
        m_playerPool.clear();
        m_currentIndex.clear();
        m_output.reset();
    });
}

void AVAudioSoundManager::play(SoundType sound) {
    m_audioQueue.post([this, sound] {
        const auto pool = m_playerPool.find(sound);
        if (pool == m_playerPool.end()) {
            return;
        }
        if (!m_output->isRunning()) {
            try {
                m_output->start();
            } catch (const Platform::AudioError &) {
                return; // no output to be had: silent, like a play on a missing file
            }
        }
        int &index = m_currentIndex[sound];
        Platform::AudioPlayer &player = *pool->second.at(static_cast<std::size_t>(index));
        // The pool has gone round while this player still sounds: it starts over.
        player.stop();
        player.play();
        index = (index + 1) % static_cast<int>(pool->second.size());
    });
}

std::size_t AVAudioSoundManager::playerCount(SoundType sound) const {
    std::size_t count = 0;
    m_audioQueue.postAndWait([&] {
        const auto pool = m_playerPool.find(sound);
        count = pool == m_playerPool.end() ? 0 : pool->second.size();
    });
    return count;
}

std::optional<int> AVAudioSoundManager::currentIndex(SoundType sound) const {
    std::optional<int> index;
    m_audioQueue.postAndWait([&] {
        const auto found = m_currentIndex.find(sound);
        if (found != m_currentIndex.end()) {
            index = found->second;
        }
    });
    return index;
}

void AVAudioSoundManager::waitForAudioQueue() const {
    m_audioQueue.postAndWait([] {});
}

void AVAudioSoundManager::handleRouteChange(const QVariantMap &userInfo) {
    if (!Platform::AudioSession::unsignedValue(userInfo,
                                               Platform::AudioSession::routeChangeReasonKey)) {
        return;
    }
    m_audioQueue.post([this] { reloadAll(); });
}

void AVAudioSoundManager::handleInterruption(const QVariantMap &userInfo) {
    const std::optional<quint64> type = Platform::AudioSession::unsignedValue(
        userInfo, Platform::AudioSession::interruptionTypeKey);
    if (!type || *type != static_cast<quint64>(Platform::AudioSession::InterruptionType::ended)) {
        return;
    }
    const std::optional<quint64> options = Platform::AudioSession::unsignedValue(
        userInfo, Platform::AudioSession::interruptionOptionKey);
    if (!options || (*options & Platform::AudioSession::shouldResume) == 0) {
        return;
    }
    configureAudioSession();
    m_audioQueue.post([this] { reloadAll(); });
}

void AVAudioSoundManager::handleAppWillEnterForeground() {
    configureAudioSession();
}

void AVAudioSoundManager::configureAudioSession() {
    try {
        m_environment.session->setCategory(Platform::AudioSession::Category::ambient,
                                           Platform::AudioSession::Mode::defaultMode,
                                           Platform::AudioSession::mixWithOthers);
        m_environment.session->setActive(true);
    } catch (const std::exception &error) {
        Log::error("Failed to configure audio session", &error);
    }
}

void AVAudioSoundManager::preloadAll() {
    for (const SoundType sound : allSoundTypes) {
        loadPlayers(sound);
    }
}

void AVAudioSoundManager::loadPlayers(SoundType sound) {
    if (m_playerPool.contains(sound)) {
        return;
    }
    const std::optional<QUrl> url = m_environment.findResource(soundFileName(rawValue(sound)),
                                                               soundFileName(soundFileExtension));
    if (!url) {
        return;
    }
    std::vector<std::unique_ptr<Platform::AudioPlayer>> players;
    for (int attempt = 0; attempt < poolSize; ++attempt) {
        try {
            auto player = std::make_unique<Platform::AudioPlayer>(*url, *m_output);
            player->setVolume(1.0f);
            players.push_back(std::move(player));
        } catch (const Platform::AudioError &) {
            // A player that cannot be made leaves the pool smaller.
        }
    }
    if (players.empty()) {
        return;
    }
    m_playerPool.emplace(sound, std::move(players));
    m_currentIndex[sound] = 0;
}

void AVAudioSoundManager::reloadAll() {
    for (auto &[sound, players] : m_playerPool) {
        for (const auto &player : players) {
            player->stop();
        }
    }
    m_playerPool.clear();
    m_currentIndex.clear();
    // The next play opens the output anew, on the device that the route now leads to.
    m_output->stop();
    preloadAll();
}
