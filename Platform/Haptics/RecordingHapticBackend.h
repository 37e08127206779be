#pragma once

#include "Platform/Haptics/HapticBackend.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <vector>

namespace Platform::Haptics {

// A back end for tests: remembers every haptic played, in order. Installs itself for its
// lifetime and puts the previous back end back when destroyed.
class RecordingHapticBackend final : public HapticBackend {
public:
    RecordingHapticBackend();
    ~RecordingHapticBackend() override;

    void play(const HapticFeedback &feedback) override;

    const std::vector<HapticFeedback> &played() const { return m_played; }
    void clear() { m_played.clear(); }

private:
    std::vector<HapticFeedback> m_played;
    // Last, so that it ends first: nothing reaches the fake once it is going.
    ZerezozuCore::ServiceSlot<HapticBackend>::Installation m_installation{*this};
};

} // namespace Platform::Haptics
