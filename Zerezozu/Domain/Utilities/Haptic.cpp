#include "Zerezozu/Domain/Utilities/Haptic.h"

#include "Platform/Haptics/HapticBackend.h"

void Haptic::selection() {
    play(Platform::Haptics::SelectionFeedback{});
}

void Haptic::notification(Platform::Haptics::NotificationFeedbackType type) {
    play(Platform::Haptics::NotificationFeedback{type});
}

void Haptic::impact(Platform::Haptics::ImpactFeedbackStyle style) {
    play(Platform::Haptics::ImpactFeedback{style});
}

void Haptic::play(const Platform::Haptics::HapticFeedback &feedback) {
    // An emptied provider counts as unbound: haptics stay on, as before any binding.
    if (isEnabledProvider && !isEnabledProvider()) {
        return;
    }
    Platform::Haptics::hapticBackend().play(feedback);
}
