/*
 * Appends a copy of each haptic, repeats included, to a list that grows until clear() empties it.
 */
#include "Platform/Haptics/RecordingHapticBackend.h"

namespace Platform::Haptics {

RecordingHapticBackend::RecordingHapticBackend() = default;

RecordingHapticBackend::~RecordingHapticBackend() = default;

void RecordingHapticBackend::play(const HapticFeedback &feedback) {
    m_played.push_back(feedback);
}

} // namespace Platform::Haptics
