#include "Platform/Haptics/RecordingHapticBackend.h"

namespace Platform::Haptics {

RecordingHapticBackend::RecordingHapticBackend()
    : m_previous(setHapticBackend(this)) {}

RecordingHapticBackend::~RecordingHapticBackend() {
    setHapticBackend(m_previous);
}

void RecordingHapticBackend::play(const HapticFeedback &feedback) {
    m_played.push_back(feedback);
}

} // namespace Platform::Haptics
