#pragma once

#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundEnvironment.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundType.h"
#include "ZerezozuCore/Scheduler.h"

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <memory>

class AudioEngine; // the engine's serial owner, private to the source file

// Plays the app's sounds through one sampler per sound, loaded in advance so that a play is a
// single note-on (the wheel ticks up to twenty times a second). Every engine operation runs on
// the engine's owner, one at a time, off the main thread; the manager itself lives on the main
// thread. It sets the audio session so that the app's sounds mix with other audio, and rebuilds
// the samplers by itself after route changes, interruptions, output failures and the app's
// return from the background. Failures are logged and swallowed: a sound that cannot play is
// silent.
class AudioEngineManager final : public QObject {
    Q_OBJECT

public:
    // The manager of the process: made on first use (a play or the warm-up), never released.
    static AudioEngineManager &shared();
    // The shared manager if something has used it, without making it.
    static AudioEngineManager *existing();

    // A manager over `environment`; starts the set-up (session, samplers, engine) as a task on
    // the main scheduler and returns without waiting for it.
    explicit AudioEngineManager(SoundEnvironment environment);
    ~AudioEngineManager() override;

    // Hands the play to the engine's owner and returns at once.
    void play(SoundType sound);

    // Hands the loading of every sampler not yet loaded (tick, pop, win, ring) to the engine's
    // owner and returns at once. Neither sets the session nor starts the engine.
    void preload();

    // Waits until the engine's owner has run everything handed to it so far.
    void waitForEngine() const;

    // The notification handlers. Each reads only the notification and leaves the work to a task.
    void handleRouteChange(const QVariantMap &userInfo);
    void handleInterruption(const QVariantMap &userInfo);
    void handleEngineConfigurationChange();
    void handleAppDidEnterBackground();
    void handleAppWillEnterForeground();

private:
    // A task on the main scheduler that, after `delay`, hands `steps` to the engine's owner.
    void startTask(ZerezozuCore::Scheduler::Duration delay,
                   std::function<void(AudioEngine &)> steps);

    std::unique_ptr<AudioEngine> m_engine;
};
