/*
 * Turns each haptic request into a debug log line, since nothing here drives hardware. Callers go
 * through hapticBackend(), which asks the ServiceSlot for an installed back end and names
 * liveHapticBackend as the fallback; play() then picks the log text from the alternative held by
 * the variant.
 */
#include "Platform/Haptics/HapticBackend.h"

#include "ZerezozuCore/ServiceSlot.h"

#include <QLoggingCategory>

namespace Platform::Haptics {

namespace {

Q_LOGGING_CATEGORY(hapticsLog, "wheelwise.haptics", QtWarningMsg)

const char *name(NotificationFeedbackType type) {
    switch (type) {
    case NotificationFeedbackType::success:
        return "success";
    case NotificationFeedbackType::warning:
        return "warning";
    case NotificationFeedbackType::error:
        return "error";
    }
    // Reached only for a value outside the enumerators, for example one made by a cast; the result
    // feeds a %s, so it must not be null.
    return "unknown";
}

const char *name(ImpactFeedbackStyle style) {
    switch (style) {
    case ImpactFeedbackStyle::light:
        return "light";
    case ImpactFeedbackStyle::medium:
        return "medium";
    case ImpactFeedbackStyle::heavy:
        return "heavy";
    case ImpactFeedbackStyle::soft:
        return "soft";
    case ImpactFeedbackStyle::rigid:
        return "rigid";
    }
    return "unknown";
}

// No device to drive: each haptic becomes a debug line (category "wheelwise.haptics", off by
// default), so a developer can still see when the app would have played one.
class DebugHapticBackend final : public HapticBackend {
public:
    void play(const HapticFeedback &feedback) override {
        if (std::holds_alternative<SelectionFeedback>(feedback)) {
            qCDebug(hapticsLog, "selection");
        } else if (const auto *notification = std::get_if<NotificationFeedback>(&feedback)) {
            qCDebug(hapticsLog, "notification %s", name(notification->type));
        } else if (const auto *impact = std::get_if<ImpactFeedback>(&feedback)) {
            qCDebug(hapticsLog, "impact %s", name(impact->style));
        }
    }
};

} // namespace

HapticBackend::~HapticBackend() = default;

std::shared_ptr<HapticBackend> liveHapticBackend() {
    // Built on the first call and then shared: each caller gets the same object, and this static
    // reference keeps it alive until exit.
    static const std::shared_ptr<HapticBackend> debug = std::make_shared<DebugHapticBackend>();
    return debug;
}

HapticBackend &hapticBackend() {
    // The function itself is passed, not its result, so this line alone does not create the live
    // back end.
    return *ZerezozuCore::ServiceSlot<HapticBackend>::installedOr(&liveHapticBackend);
}

} // namespace Platform::Haptics
