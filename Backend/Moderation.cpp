#include "Moderation.h"

#include "Accounts.h"
#include "ContentRules.h"
#include "Database.h"
#include "Decisions.h"
#include "HttpPlumbing.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace Backend {

namespace {

const std::array<std::string_view, 8> rejectReasons{
    "low_quality",       "unclear_topic",          "invalid_options",     "misleading_metadata",
    "duplicate_content", "unsuitable_for_gallery", "excessive_promotion", "other"};
const std::array<std::string_view, 10> blockReasons{
    "illegal_or_prohibited", "sexual_content",
    "violence_or_dangerous", "hate_or_harassment",
    "fraud_or_gambling",     "spam_or_abuse",
    "privacy_violation",     "infringement_or_impersonation",
    "child_safety",          "other"};

// One moderator's change of one decision: the decision as it was, the request's body and the
// time of the change.
struct ModerationChange {
    Database &database;
    const std::string &id;
    const SqlRow &row;
    const Json &body;
    double time;

    // Throws unless the decision is in `state` or in `otherState`.
    void requireState(std::string_view state, std::string_view otherState,
                      const char *refusal) const {
        const std::string current = row.text(Decisions::cState);
        if (current != state && current != otherState) {
            throw badRequest(refusal);
        }
    }

    // The body's "reason_detail", trimmed; none when missing or empty.
    std::optional<std::string> reasonDetail() const {
        std::optional<std::string> detail = optionalString(body, "reason_detail");
        if (!detail) {
            return std::nullopt;
        }
        std::string text = ContentRules::trimmed(*detail);
        if (ContentRules::visibleLength(text) > ContentRules::maximumReasonDetailLength) {
            throw badRequest("The reason is longer than 1000 characters");
        }
        return text.empty() ? std::nullopt : std::optional<std::string>(text);
    }
};

void approveDecision(const ModerationChange &change) {
    change.requireState("pending", "rejected",
                        "Only a pending or rejected decision can be approved");
    change.database.query(
        "UPDATE decisions SET state = 'published', published_at = COALESCE(published_at, ?), "
        "rejected_at = NULL, rejection_reason_code = NULL, rejection_reason_detail = NULL, "
        "updated_at = ? WHERE id = ?",
        {change.time, change.time, change.id});
}

void rejectDecision(const ModerationChange &change) {
    const std::string code = requiredString(change.body, "reason_code");
    if (!contains(rejectReasons, code)) {
        throw badRequest("Unknown reject reason");
    }
    change.requireState("pending", "published",
                        "Only a pending or published decision can be rejected");
    change.database.query(
        "UPDATE decisions SET state = 'rejected', rejected_at = ?, "
        "rejection_reason_code = ?, rejection_reason_detail = ?, updated_at = ? "
        "WHERE id = ?",
        {change.time, code, nullableText(change.reasonDetail()), change.time, change.id});
}

void blockDecision(const ModerationChange &change) {
    const std::string code = requiredString(change.body, "reason_code");
    if (!contains(blockReasons, code)) {
        throw badRequest("Unknown block reason");
    }
    change.database.query(
        "UPDATE decisions SET blocked_at = ?, block_reason_code = ?, "
        "block_reason_detail = ?, updated_at = ? WHERE id = ?",
        {change.time, code, nullableText(change.reasonDetail()), change.time, change.id});
}

void unblockDecision(const ModerationChange &change) {
    change.database.query("UPDATE decisions SET blocked_at = NULL, block_reason_code = NULL, "
                          "block_reason_detail = NULL, updated_at = ? WHERE id = ?",
                          {change.time, change.id});
}

void featureDecision(const ModerationChange &change) {
    const Json &featured = member(change.body, "is_featured");
    if (!featured.is_boolean()) {
        throw badRequest("\"is_featured\" must be true or false");
    }
    change.database.query("UPDATE decisions SET is_featured = ?, updated_at = ? WHERE id = ?",
                          {std::int64_t(featured.get<bool>() ? 1 : 0), change.time, change.id});
}

void editDecision(const ModerationChange &change) {
    const Json &body = change.body;
    for (const char *key : {"name", "icon", "description"}) {
        if (!body.is_object() || !body.contains(key)) {
            throw badRequest(std::string("\"") + key + "\" is missing");
        }
    }
    const std::string name = ContentRules::trimmed(requiredString(body, "name"));
    if (name.empty()) {
        throw badRequest("The name is empty");
    }
    checkText(name, ContentRules::maximumNameLength, "name");
    std::optional<std::string> icon = optionalString(body, "icon");
    if (icon && icon->empty()) {
        icon.reset();
    }
    if (icon) {
        checkText(*icon, ContentRules::maximumIconLength, "icon");
    }
    const std::optional<std::string> description = optionalString(body, "description");
    if (description) {
        checkText(*description, ContentRules::maximumDescriptionLength, "description",
                  TextLines::many);
    }
    // The decision's own name and icon follow, so that a preview shows the moderated text.
    Json detail = Json::parse(change.row.text(Decisions::cDetail));
    detail["name"] = name;
    if (icon) {
        detail["icon"] = *icon;
    } else {
        detail.erase("icon");
    }
    change.database.query("UPDATE decisions SET name = ?, icon = ?, description = ?, detail = ?, "
                          "version = version + 1, updated_at = ? WHERE id = ?",
                          {name, nullableText(icon), nullableText(description), detail.dump(),
                           change.time, change.id});
}

// An action a moderator names in the path: whether it reads the request's body, and the change.
struct ModerationAction {
    std::string_view name;
    bool readsBody;
    void (*apply)(const ModerationChange &change);
};

constexpr std::array<ModerationAction, 5> moderationActions{{
    {"approve", false, approveDecision},
    {"reject", true, rejectDecision},
    {"block", true, blockDecision},
    {"unblock", false, unblockDecision},
    {"feature", true, featureDecision},
}};

// Applies `apply` to the decision of the request's path and answers the decision as it is now.
Json changedDecision(Decisions &decisions, const Request &request, const Json &body,
                     void (*apply)(const ModerationChange &change)) {
    const std::string id = request.matches[1];
    const SqlRow row = decisions.decisionRow(id);
    apply({requestDatabase(), id, row, body, now()});
    return decisions.detailOf(decisions.decisionRow(id), false, true);
}

} // namespace

Moderation::Moderation(const ServerOptions &options, Accounts &accounts, Decisions &decisions)
    : m_options(options)
    , m_accounts(accounts)
    , m_decisions(decisions) {}

std::string Moderation::actionPattern() {
    std::string pattern = "(";
    for (const ModerationAction &action : moderationActions) {
        if (pattern.size() > 1) {
            pattern += '|';
        }
        pattern += action.name;
    }
    return pattern + ")";
}

void Moderation::requireModerator(const Request &request) {
    const Account account = m_accounts.requireAccount(request);
    for (const SqlRow &row : requestDatabase().query(
             "SELECT type, subject FROM auths WHERE account_id = ?", {account.id})) {
        if (m_options.moderators.contains(Moderator{row.text(0), row.text(1)})) {
            return;
        }
    }
    throw ApiError{403, "FORBIDDEN", "This account may not moderate"};
}

Json Moderation::decision(const Request &request) {
    requireModerator(request);
    return m_decisions.detailOf(m_decisions.decisionRow(request.matches[1]), false, true);
}

Json Moderation::edit(const Request &request) {
    requireModerator(request);
    return changedDecision(m_decisions, request, parseBody(request), editDecision);
}

Json Moderation::act(const Request &request) {
    requireModerator(request);
    const std::string name = request.matches[2];
    const auto action =
        std::find_if(moderationActions.begin(), moderationActions.end(),
                     [&name](const ModerationAction &each) { return each.name == name; });
    if (action == moderationActions.end()) {
        throw std::logic_error("No moderation action " + name);
    }
    return changedDecision(m_decisions, request, action->readsBody ? parseBody(request) : Json(),
                           action->apply);
}

} // namespace Backend
