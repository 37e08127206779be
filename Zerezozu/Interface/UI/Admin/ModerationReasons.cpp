#include "Zerezozu/Interface/UI/Admin/ModerationReasons.h"

#include "Zerezozu/Domain/Services/RawValueTable.h"
#include "Zerezozu/Interface/UI/Admin/OptionalText.h"

#include <QtGlobal>

namespace {

constexpr RawValueTable<ZerezozuModerationAction, 2> actions({{
    {ZerezozuModerationAction::reject, "reject"},
    {ZerezozuModerationAction::block, "block"},
}});

} // namespace

std::string_view rawValue(ZerezozuModerationAction action) {
    return actions.rawValue(action);
}

std::optional<ZerezozuModerationAction> moderationActionFromRawValue(std::string_view rawValue) {
    return actions.fromRawValue(rawValue);
}

std::string localizationKey(ZerezozuRejectReason reason) {
    return "admin_moderation_reject_" + std::string(rawValue(reason));
}

std::string localizationKey(ZerezozuBlockReason reason) {
    // The one key that does not repeat its code.
    if (reason == ZerezozuBlockReason::spamOrAbuse) {
        return "admin_moderation_block_spam_or_malicious_promotion";
    }
    return "admin_moderation_block_" + std::string(rawValue(reason));
}

QString localizedDescription(ZerezozuRejectReason reason) {
    return qtTrId(localizationKey(reason).c_str());
}

QString localizedDescription(ZerezozuBlockReason reason) {
    return qtTrId(localizationKey(reason).c_str());
}

std::vector<ZerezozuModerationReasonOption>
ZerezozuModerationReasonOption::options(ZerezozuModerationAction action) {
    std::vector<ZerezozuModerationReasonOption> options;
    const auto add = [&options](auto reason) {
        const std::string code(rawValue(reason));
        options.push_back({.id = code,
                           .localizedDescription = localizationKey(reason),
                           .requiresCustomText = code == "other"});
    };
    if (action == ZerezozuModerationAction::reject) {
        for (const ZerezozuRejectReason reason : allRejectReasons()) {
            add(reason);
        }
    } else {
        for (const ZerezozuBlockReason reason : allBlockReasons()) {
            add(reason);
        }
    }
    return options;
}

std::optional<ZerezozuModerationSelection>
moderationSelection(ZerezozuModerationAction action, const std::optional<std::string> &reasonID,
                    std::string_view customReason) {
    if (!reasonID) {
        return std::nullopt;
    }
    std::optional<ZerezozuModerationReasonOption> selected;
    for (const ZerezozuModerationReasonOption &option :
         ZerezozuModerationReasonOption::options(action)) {
        if (option.id == *reasonID) {
            selected = option;
            break;
        }
    }
    if (!selected) {
        return std::nullopt;
    }
    const std::string trimmed = trimmingTrimmableWhitespace(customReason);
    if (visibleLength(trimmed) > maximumReasonDetailLength) {
        return std::nullopt;
    }
    const std::optional<std::string> detail =
        trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
    if (selected->requiresCustomText && !detail) {
        return std::nullopt;
    }
    const bool known = action == ZerezozuModerationAction::reject
                           ? rejectReasonFromRawValue(selected->id).has_value()
                           : blockReasonFromRawValue(selected->id).has_value();
    if (!known) {
        return std::nullopt;
    }
    return ZerezozuModerationSelection{
        .action = action, .reasonCode = selected->id, .detail = detail};
}

std::optional<QString> reasonSummary(const std::optional<QString> &reason,
                                     const std::optional<QString> &detail) {
    const bool hasDetail = detail && !detail->isEmpty();
    if (reason) {
        return hasDetail ? *reason + QStringLiteral(": ") + *detail : *reason;
    }
    return hasDetail ? detail : std::nullopt;
}

std::optional<QString> rejectReasonText(const std::optional<std::string> &code) {
    if (!code) {
        return std::nullopt;
    }
    if (const auto reason = rejectReasonFromRawValue(*code)) {
        return localizedDescription(*reason);
    }
    return fromUtf8(code);
}

std::optional<QString> blockReasonText(const std::optional<std::string> &code) {
    if (!code) {
        return std::nullopt;
    }
    if (const auto reason = blockReasonFromRawValue(*code)) {
        return localizedDescription(*reason);
    }
    return fromUtf8(code);
}
