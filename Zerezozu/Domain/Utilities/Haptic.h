#pragma once

#include "Platform/Haptics/HapticFeedback.h"

#include <functional>

// The app's tactile feedback. Every haptic asks `isEnabledProvider` first, so the user's
// preference switches all of them off at once. Main thread only; never instantiated.
class Haptic {
public:
    Haptic() = delete;

    // Whether haptics play. The app container binds it to the user's preference; until then
    // (and in programs that never bind it) haptics are on.
    static inline std::function<bool()> isEnabledProvider = [] { return true; };

    // A selection tick.
    static void selection();
    // The outcome of a task: success, warning or error.
    static void notification(Platform::Haptics::NotificationFeedbackType type);
    // One impact; the app uses `medium` throughout.
    static void impact(Platform::Haptics::ImpactFeedbackStyle style);

private:
    static void play(const Platform::Haptics::HapticFeedback &feedback);
};
