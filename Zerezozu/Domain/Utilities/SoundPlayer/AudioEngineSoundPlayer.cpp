#include "Zerezozu/Domain/Utilities/SoundPlayer/AudioEngineSoundPlayer.h"

#include "Platform/AppLifecycle/AppLifecycle.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioSampler.h"
#include "Platform/Audio/AudioSession.h"
#include "Platform/Audio/SerialQueue.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundFileName.h"

#include <QPointer>
#include <atomic>
#include <chrono>
#include <string>
#include <unordered_map>

using namespace std::chrono_literals;

namespace {

// How long a rule waits before it rebuilds after an interruption or the return to the
// foreground: the system's audio is still settling at that moment.
constexpr auto settleDelay = 100ms;

// A note-on that plays the sample as recorded, at full velocity.
constexpr std::uint8_t playedNote = 60;
constexpr std::uint8_t playedVelocity = 127;
constexpr std::uint8_t playedChannel = 0;

std::string soundName(SoundType sound) {
    return std::string(rawValue(sound));
}

// Lets the app's sounds mix with whatever else plays instead of silencing it. A failure is
// logged and the caller goes on: the sounds may still play.
void configureAudioSession(Platform::AudioSession &session) {
    try {
        session.setCategory(Platform::AudioSession::Category::ambient,
                            Platform::AudioSession::Mode::defaultMode,
                            Platform::AudioSession::mixWithOthers);
        session.setActive(true);
    } catch (const std::exception &error) {
        Log::error("Failed to configure audio session", &error);
    }
}

} // namespace

// The serial owner of the audio engine: every touch of the engine, its samplers and the sampler
// table happens on its queue, one operation at a time. The operations below run only there.
class AudioEngine {
public:
    explicit AudioEngine(const SoundEnvironment &environment)
        : m_findResource(environment.findResource)
        , m_session(*environment.session)
        , m_queue(QStringLiteral("AudioEngine"), QThread::HighestPriority) {
        m_queue.postAndWait(
            [&] { m_engine = std::make_unique<Platform::AudioEngine>(environment.makeOutput); });
    }

    ~AudioEngine() {
        // The engine and its samplers belong to the queue's thread: they end there.
        m_queue.postAndWait([this] {
            m_samplers.clear();
            m_engine.reset();
        });
    }

    AudioEngine(const AudioEngine &) = delete;
    AudioEngine &operator=(const AudioEngine &) = delete;

    // Hands `steps` to the queue; they run after everything handed over before, uninterrupted.
    void run(std::function<void(AudioEngine &)> steps) {
        m_queue.post([this, steps = std::move(steps)] { steps(*this); });
    }

    void waitUntilIdle() {
        m_queue.postAndWait([] {});
    }

    // For connecting to its notifications only; it is used on the queue.
    Platform::AudioEngine &platformEngine() const { return *m_engine; }

    void setUp() {
        configureSession();
        for (const SoundType sound : allSoundTypes) {
            loadSampler(sound);
        }
        startEngine();
    }

    void configureSession() { configureAudioSession(m_session); }

    void loadSampler(SoundType sound) {
        if (m_samplers.contains(sound)) {
            return;
        }
        const std::optional<QUrl> url =
            m_findResource(soundFileName(rawValue(sound)), soundFileName(soundFileExtension));
        if (!url) {
            Log::error("Sound file not found: " + soundName(sound) + "." +
                       std::string(soundFileExtension));
            return;
        }
        auto sampler = std::make_unique<Platform::AudioSampler>();
        m_engine->attach(*sampler);
        m_engine->connectToMainMixer(*sampler);
        try {
            sampler->loadAudioFile(*url);
        } catch (const std::exception &error) {
            Log::error("Failed to load audio file for sampler: " + soundName(sound), &error);
            m_engine->detach(*sampler);
            return;
        }
        m_samplers.emplace(sound, std::move(sampler));
    }

    void startEngine() {
        if (m_engine->isRunning()) {
            return;
        }
        try {
            m_engine->start();
        } catch (const std::exception &error) {
            Log::error("Failed to start audio engine", &error);
        }
    }

    void stopEngine() { m_engine->stop(); }

    void reloadSamplers() {
        for (auto &[sound, sampler] : m_samplers) {
            m_engine->detach(*sampler);
        }
        m_samplers.clear();
        for (const SoundType sound : allSoundTypes) {
            loadSampler(sound);
        }
    }

    // Stops, rebuilds the samplers and starts again: what follows a change of the route.
    void rebuild() {
        stopEngine();
        reloadSamplers();
        startEngine();
    }

    void play(SoundType sound) {
        const auto found = m_samplers.find(sound);
        if (found == m_samplers.end()) {
            Log::error("Sampler not found for sound type: " + soundName(sound));
            return;
        }
        // A stopped engine plays nothing; the next rule that starts it brings the sound back.
        if (m_engine->isRunning()) {
            found->second->startNote(playedNote, playedVelocity, playedChannel);
        }
    }

private:
    const std::function<std::optional<QUrl>(const QString &, const QString &)> m_findResource;
    Platform::AudioSession &m_session;
    Platform::SerialQueue m_queue;
    std::unique_ptr<Platform::AudioEngine> m_engine;
    std::unordered_map<SoundType, std::unique_ptr<Platform::AudioSampler>> m_samplers;
};

namespace {
std::atomic<AudioEngineManager *> sharedManager{nullptr};
} // namespace

AudioEngineManager &AudioEngineManager::shared() {
    // Never released: plays may still be on their way while the process winds down.
    static AudioEngineManager *const manager = [] {
        auto *created = new AudioEngineManager(SoundEnvironment::system());
        sharedManager.store(created);
        return created;
    }();
    return *manager;
}

AudioEngineManager *AudioEngineManager::existing() {
    return sharedManager.load();
}

AudioEngineManager::AudioEngineManager(SoundEnvironment environment)
    : m_engine(std::make_unique<AudioEngine>(environment)) {
    connect(environment.session, &Platform::AudioSession::routeChanged, this,
            &AudioEngineManager::handleRouteChange);
    connect(environment.session, &Platform::AudioSession::interruption, this,
            &AudioEngineManager::handleInterruption);
    // Emitted on the engine's thread; handled here, on the main thread.
    connect(&m_engine->platformEngine(), &Platform::AudioEngine::configurationChanged, this,
            &AudioEngineManager::handleEngineConfigurationChange);
    connect(environment.lifecycle, &Platform::AppLifecycle::didEnterBackground, this,
            &AudioEngineManager::handleAppDidEnterBackground);
    connect(environment.lifecycle, &Platform::AppLifecycle::willEnterForeground, this,
            &AudioEngineManager::handleAppWillEnterForeground);

    startTask(0ms, [](AudioEngine &engine) { engine.setUp(); });
}

AudioEngineManager::~AudioEngineManager() = default;

void AudioEngineManager::play(SoundType sound) {
    m_engine->run([sound](AudioEngine &engine) { engine.play(sound); });
}

void AudioEngineManager::preload() {
    m_engine->run([](AudioEngine &engine) {
        for (const SoundType sound : allSoundTypes) {
            engine.loadSampler(sound);
        }
    });
}

void AudioEngineManager::waitForEngine() const {
    m_engine->waitUntilIdle();
}

void AudioEngineManager::handleRouteChange(const QVariantMap &userInfo) {
    // Any reason will do: whatever changed, the samplers may now point at a stale output.
    if (!Platform::AudioSession::unsignedValue(userInfo,
                                               Platform::AudioSession::routeChangeReasonKey)) {
        return;
    }
    startTask(0ms, [](AudioEngine &engine) { engine.rebuild(); });
}

void AudioEngineManager::handleInterruption(const QVariantMap &userInfo) {
    using Type = Platform::AudioSession::InterruptionType;
    const std::optional<quint64> type = Platform::AudioSession::unsignedValue(
        userInfo, Platform::AudioSession::interruptionTypeKey);
    if (!type) {
        return;
    }
    if (*type == static_cast<quint64>(Type::began)) {
        startTask(0ms, [](AudioEngine &engine) { engine.stopEngine(); });
        return;
    }
    if (*type != static_cast<quint64>(Type::ended)) {
        return;
    }
    const std::optional<quint64> options = Platform::AudioSession::unsignedValue(
        userInfo, Platform::AudioSession::interruptionOptionKey);
    if (!options || (*options & Platform::AudioSession::shouldResume) == 0) {
        return;
    }
    startTask(settleDelay, [](AudioEngine &engine) { engine.rebuild(); });
}

void AudioEngineManager::handleEngineConfigurationChange() {
    startTask(0ms, [](AudioEngine &engine) { engine.rebuild(); });
}

void AudioEngineManager::handleAppDidEnterBackground() {
    startTask(0ms, [](AudioEngine &engine) { engine.stopEngine(); });
}

void AudioEngineManager::handleAppWillEnterForeground() {
    startTask(settleDelay, [](AudioEngine &engine) {
        engine.configureSession();
        engine.reloadSamplers();
        engine.startEngine();
    });
}

void AudioEngineManager::startTask(ZerezozuCore::Scheduler::Duration delay,
                                   std::function<void(AudioEngine &)> steps) {
    // Not tied to the manager's lifetime as a handle would be: a task, once started, runs.
    // The guard only covers a manager destroyed meanwhile (test instances; the shared one
    // lives for ever).
    ZerezozuCore::mainScheduler().schedule(
        delay, [manager = QPointer(this), steps = std::move(steps)]() mutable {
            if (AudioEngineManager *living = manager.data()) {
                living->m_engine->run(std::move(steps));
            }
        });
}
