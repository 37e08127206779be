#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundPlayer.h"

#include "Zerezozu/Domain/Utilities/SoundPlayer/AudioEngineSoundPlayer.h"
#include "ZerezozuCore/Scheduler.h"

SoundPlayer &SoundPlayer::shared() {
    static SoundPlayer *const player =
        new SoundPlayer([]() -> AudioEngineManager & { return AudioEngineManager::shared(); });
    return *player;
}

SoundPlayer::SoundPlayer(EngineAccess engine)
    : m_engine(std::move(engine)) {}

void SoundPlayer::play(SoundType sound) const {
    // An empty provider answers like the default one.
    if (isSoundEnabledProvider && !isSoundEnabledProvider()) {
        return;
    }
    // Asked before the task exists, so that a disabled sound costs only the question.
    ZerezozuCore::mainScheduler().schedule(ZerezozuCore::Scheduler::Duration::zero(),
                                           [engine = m_engine, sound] { engine().play(sound); });
}
