#pragma once

#include "Platform/Haptics/HapticFeedback.h"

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

// The process-wide back end. Until one is installed, a back end that only writes a debug line:
// there is no haptic hardware to drive here.
HapticBackend &hapticBackend();

// Installs (or, with nullptr, removes) the process-wide back end and returns the one installed
// before (nullptr for none). The caller keeps ownership and keeps it alive while it is installed.
HapticBackend *setHapticBackend(HapticBackend *backend);

} // namespace Platform::Haptics
