#pragma once

#include "Zerezozu/Domain/Services/AdminZerezozuModels.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The moderation actions that need a reason.
enum class ZerezozuModerationAction {
    reject,
    block,
};

std::string_view rawValue(ZerezozuModerationAction action);
std::optional<ZerezozuModerationAction> moderationActionFromRawValue(std::string_view rawValue);

// The localisation key of a reason ("admin_moderation_reject_low_quality") and its text.
std::string localizationKey(ZerezozuRejectReason reason);
std::string localizationKey(ZerezozuBlockReason reason);
QString localizedDescription(ZerezozuRejectReason reason);
QString localizedDescription(ZerezozuBlockReason reason);

// One row of the reason sheet.
struct ZerezozuModerationReasonOption {
    // The wire code.
    std::string id;
    // The localisation key of its name.
    std::string localizedDescription;
    // Only "other" needs a text of its own.
    bool requiresCustomText = false;

    // The action's reasons, in the order the sheet lists them.
    static std::vector<ZerezozuModerationReasonOption> options(ZerezozuModerationAction action);
};

// What the reason sheet hands on: the action, the reason's wire code and the detail (trimmed,
// not empty, at most maximumReasonDetailLength counted; absent when none was given).
struct ZerezozuModerationSelection {
    ZerezozuModerationAction action;
    std::string reasonCode;
    std::optional<std::string> detail;

    friend bool operator==(const ZerezozuModerationSelection &,
                           const ZerezozuModerationSelection &) = default;
};

inline constexpr std::size_t maximumReasonDetailLength = 1000;

// What confirming the sheet hands on for the selected reason and the typed text; none while it
// cannot be sent (no reason, "other" without text, a text too long, a code of no reason).
std::optional<ZerezozuModerationSelection>
moderationSelection(ZerezozuModerationAction action, const std::optional<std::string> &reasonID,
                    std::string_view customReason);

// The line that names a reason: "reason: detail", the reason or the detail alone, or none. A
// detail counts only when it is not empty; an empty reason still counts.
std::optional<QString> reasonSummary(const std::optional<QString> &reason,
                                     const std::optional<QString> &detail);

// The name of a stored code: the reason's text when the code names a reason of the table, else
// the code as it came; none without a code.
std::optional<QString> rejectReasonText(const std::optional<std::string> &code);
std::optional<QString> blockReasonText(const std::optional<std::string> &code);
