#pragma once

#include "Platform/Haptics/HapticFeedback.h"

#include <memory>

namespace Platform::Haptics {

// What plays the haptics. Every play stands alone: a back end keeps no generator warmed up
// between calls. Used on the main thread only.
class HapticBackend {
public:
    HapticBackend() = default;
    HapticBackend(const HapticBackend &) = delete;
    HapticBackend &operator=(const HapticBackend &) = delete;
    virtual ~HapticBackend();

    virtual void play(const HapticFeedback &feedback) = 0;
};

// The process-wide back end: the one installed in its ServiceSlot (the app container's), else
// the live one.
HapticBackend &hapticBackend();

// The live back end of this process, made on first use: it only writes a debug line, as there is
// no haptic hardware to drive here.
std::shared_ptr<HapticBackend> liveHapticBackend();

} // namespace Platform::Haptics
