#pragma once

#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundType.h"

#include <functional>

class AudioEngineManager;

// The gate every sound of the app passes through: it asks whether sounds are on and, if so,
// hands the play to the engine without waiting for it. With sounds off nothing at all happens,
// not even the engine's creation. Main thread only.
class SoundPlayer {
public:
    using EngineAccess = std::function<AudioEngineManager &()>;

    // The gate of the process, made on first use, never released.
    static SoundPlayer &shared();

    // A gate whose plays go to the engine that `engine` returns (made on first use).
    explicit SoundPlayer(EngineAccess engine);

    // Whether sounds are on; asked on every play. Answers true until the app binds it to the
    // user's sound switch.
    std::function<bool()> isSoundEnabledProvider = [] { return true; };

    // Plays `sound` when sounds are on. Returns at once; the caller never learns of a failure.
    void play(SoundType sound) const;

private:
    EngineAccess m_engine;
};
