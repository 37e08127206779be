#pragma once

#include <variant>

namespace Platform::Haptics {

// The outcome a notification haptic reports.
enum class NotificationFeedbackType { success, warning, error };

// The weight of an impact haptic.
enum class ImpactFeedbackStyle { light, medium, heavy, soft, rigid };

// A selection tick: the value under the user's finger changed.
struct SelectionFeedback {
    friend bool operator==(const SelectionFeedback &, const SelectionFeedback &) = default;
};

// A notification of a task's outcome.
struct NotificationFeedback {
    NotificationFeedbackType type = NotificationFeedbackType::success;
    friend bool operator==(const NotificationFeedback &, const NotificationFeedback &) = default;
};

// One physical impact.
struct ImpactFeedback {
    ImpactFeedbackStyle style = ImpactFeedbackStyle::medium;
    friend bool operator==(const ImpactFeedback &, const ImpactFeedback &) = default;
};

// One haptic that was played.
using HapticFeedback = std::variant<SelectionFeedback, NotificationFeedback, ImpactFeedback>;

} // namespace Platform::Haptics
