#include "Decisions.h"

#include "Accounts.h"
#include "ContentRules.h"
#include "Database.h"
#include "Encoding.h"
#include "HttpPlumbing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace Backend {

namespace {

constexpr std::int64_t defaultPageSize = 20;
constexpr std::int64_t maximumPageSize = 100;

// An account's creates: a burst of this many, then one more every so many seconds. A person
// shares a few decisions at a time; a script that shares without end fills the server's disk
// and keeps the one writer busy for everyone.
constexpr double createBurst = 30;
constexpr double secondsPerCreate = 10;

// The featured decisions a new server starts with.
constexpr const char *seedDecisions =
#include "SeedDecisions.inc"
    ;

const char *const decisionColumns =
    "id, name, icon, description, detail, language, state, version, is_featured, save_count, "
    "like_count, published_at, created_at, updated_at, rejected_at, rejection_reason_code, "
    "rejection_reason_detail, blocked_at, block_reason_code, block_reason_detail";

ApiError decisionNotFound() {
    return {404, "NOT_FOUND", "No decision with this id"};
}

// The cursor of the page that starts at `offset`: opaque to the client.
std::string cursorFor(std::int64_t offset) {
    return base64url("offset:" + std::to_string(offset));
}

std::int64_t offsetOf(const std::string &cursor) {
    const std::optional<std::string> text = fromBase64url(cursor);
    constexpr std::string_view prefix = "offset:";
    if (!text || !text->starts_with(prefix) || text->size() == prefix.size() ||
        text->size() > prefix.size() + 12) {
        throw badRequest("The cursor is not one this server gave out");
    }
    std::int64_t offset = 0;
    for (char c : text->substr(prefix.size())) {
        if (c < '0' || c > '9') {
            throw badRequest("The cursor is not one this server gave out");
        }
        offset = offset * 10 + (c - '0');
    }
    return offset;
}

// Appends the members of `fields` (an object, or null for none) to `object`, in their order.
void appendMembers(Json &object, Json &&fields) {
    for (auto &field : fields.items()) {
        object[field.key()] = std::move(field.value());
    }
}

} // namespace

// What a view of a decision shows beside the fields it shares with the other view, at each
// place among them: objects, or null for none.
struct Decisions::Additions {
    Json afterDescription;
    Json afterState;
    Json afterFeatured;
    Json afterCounts;
};

Decisions::Decisions(const ServerOptions &options, Accounts &accounts)
    : m_options(options)
    , m_accounts(accounts) {}

void Decisions::seedIfNew(Database &database) {
    if (!database.query("SELECT value FROM meta WHERE key = 'seeded'").empty()) {
        return;
    }
    const Json seeds = Json::parse(seedDecisions);
    const double time = now();
    for (const Json &seed : seeds) {
        Json detail = Json::object();
        detail["id"] = seed.at("id");
        detail["icon"] = seed.at("icon");
        detail["name"] = seed.at("name");
        Json options = Json::array();
        for (const Json &name : seed.at("options")) {
            options.push_back(Json{{"id", uuid()}, {"name", name}});
        }
        detail["options"] = options;
        detail["language"] = seed.at("language");
        detail["created_at"] = iso8601(time);
        detail["updated_at"] = iso8601(time);
        database.query(
            "INSERT INTO decisions (id, name, icon, description, detail, language, state, "
            "is_featured, published_at, created_at, updated_at) "
            "VALUES (?, ?, ?, ?, ?, ?, 'published', 1, ?, ?, ?)",
            {seed.at("id").get<std::string>(), seed.at("name").get<std::string>(),
             seed.at("icon").get<std::string>(), seed.at("description").get<std::string>(),
             detail.dump(), seed.at("language").get<std::string>(), time, time, time});
    }
    database.query("INSERT INTO meta (key, value) VALUES ('seeded', '1')");
}

std::string Decisions::shareLink(const std::string &id) const {
    return m_options.linkBase + "/decisions/" + id;
}

SqlRow Decisions::decisionRow(const std::string &id) {
    std::vector<SqlRow> rows = requestDatabase().query(
        std::string("SELECT ") + decisionColumns + " FROM decisions WHERE id = ?", {id});
    if (rows.empty()) {
        throw decisionNotFound();
    }
    return std::move(rows[0]);
}

Json Decisions::sharedFields(const SqlRow &row, Additions &&additions) const {
    Json fields = Json::object();
    fields["id"] = row.text(cId);
    setIfPresent(fields, "icon", row.optionalText(cIcon));
    fields["name"] = row.text(cName);
    setIfPresent(fields, "description", row.optionalText(cDescription));
    appendMembers(fields, std::move(additions.afterDescription));
    fields["state"] = row.text(cState);
    appendMembers(fields, std::move(additions.afterState));
    fields["is_featured"] = row.integer(cFeatured) != 0;
    appendMembers(fields, std::move(additions.afterFeatured));
    fields["save_count"] = row.integer(cSaveCount);
    fields["like_count"] = row.integer(cLikeCount);
    appendMembers(fields, std::move(additions.afterCounts));
    setDateIfPresent(fields, "published_at", row.optionalReal(cPublishedAt));
    fields["created_at"] = iso8601(row.real(cCreatedAt));
    fields["updated_at"] = iso8601(row.real(cUpdatedAt));
    fields["share_link"] = shareLink(row.text(cId));
    return fields;
}

Json Decisions::detailOf(const SqlRow &row, bool isSaved, bool forModerator) const {
    Additions additions;
    Json decision = Json::parse(row.text(cDetail));
    // Decisions stored by an earlier version kept the sharer's own id inside.
    if (decision.is_object()) {
        decision["id"] = row.text(cId);
    }
    additions.afterDescription["detail"] = std::move(decision);
    setIfPresent(additions.afterDescription, "language", row.optionalText(cLanguage));
    if (forModerator) {
        additions.afterState["version"] = row.integer(cVersion);
    }
    additions.afterCounts["is_saved"] = isSaved;
    additions.afterCounts["is_liked"] = false;
    Json detail = sharedFields(row, std::move(additions));
    if (forModerator) {
        setDateIfPresent(detail, "rejected_at", row.optionalReal(cRejectedAt));
        setIfPresent(detail, "rejection_reason_code", row.optionalText(cRejectionCode));
        setIfPresent(detail, "rejection_reason_detail", row.optionalText(cRejectionDetail));
        setDateIfPresent(detail, "blocked_at", row.optionalReal(cBlockedAt));
        setIfPresent(detail, "block_reason_code", row.optionalText(cBlockCode));
        setIfPresent(detail, "block_reason_detail", row.optionalText(cBlockDetail));
    }
    return detail;
}

Json Decisions::listDecisions(const Request &request) {
    // The options are counted where the row is read, without parsing the detail here.
    std::string sql = std::string("SELECT ") + decisionColumns +
                      ", CASE WHEN json_valid(detail) THEN "
                      "COALESCE(json_array_length(detail, '$.options'), 0) ELSE 0 END"
                      " FROM decisions WHERE state = 'published' AND blocked_at IS NULL";
    std::vector<SqlValue> parameters;
    if (request.hasParameter("featured")) {
        const std::string featured = request.parameter("featured");
        if (featured != "true" && featured != "false") {
            throw badRequest("\"featured\" is true or false");
        }
        sql += " AND is_featured = ?";
        parameters.emplace_back(std::int64_t(featured == "true" ? 1 : 0));
    }
    // Without a language the gallery is the English one.
    if (request.hasParameter("language")) {
        sql += " AND language = ?";
        parameters.emplace_back(request.parameter("language"));
    } else {
        sql += " AND (language IS NULL OR language = 'en' OR language LIKE 'en-%')";
    }
    const std::string sortBy =
        request.hasParameter("sort_by") ? request.parameter("sort_by") : "latest";
    if (sortBy == "popular") {
        sql += " ORDER BY save_count DESC, published_at DESC, id";
    } else if (sortBy == "latest") {
        sql += " ORDER BY published_at DESC, id";
    } else {
        throw badRequest("\"sort_by\" is popular or latest");
    }
    std::int64_t pageSize = defaultPageSize;
    if (request.hasParameter("page_size")) {
        const std::string text = request.parameter("page_size");
        if (text.empty() || text.size() > 4 ||
            text.find_first_not_of("0123456789") != std::string::npos) {
            throw badRequest("\"page_size\" is a number from 1 to 100");
        }
        pageSize = std::stoll(text);
    }
    if (pageSize < 1 || pageSize > maximumPageSize) {
        throw badRequest("\"page_size\" is a number from 1 to 100");
    }
    const std::int64_t offset =
        request.hasParameter("cursor") ? offsetOf(request.parameter("cursor")) : 0;
    sql += " LIMIT ? OFFSET ?";
    parameters.emplace_back(pageSize + 1);
    parameters.emplace_back(offset);

    const std::vector<SqlRow> rows = requestDatabase().query(sql, parameters);
    const bool hasMore = static_cast<std::int64_t>(rows.size()) > pageSize;
    Json data = Json::array();
    for (std::size_t index = 0; index < rows.size() && static_cast<std::int64_t>(index) < pageSize;
         ++index) {
        const SqlRow &row = rows[index];
        Additions additions;
        additions.afterFeatured["option_count"] = row.integer(cOptionCount);
        data.push_back(sharedFields(row, std::move(additions)));
    }
    Json pagination = Json::object();
    if (hasMore) {
        pagination["next_cursor"] = cursorFor(offset + pageSize);
    }
    pagination["has_more"] = hasMore;
    pagination["page_size"] = pageSize;
    return Json{{"data", data}, {"pagination", pagination}};
}

void Decisions::takeCreate(const std::string &accountID) {
    const double time =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const auto refilled = [time](const Allowance &allowance) {
        return std::min(createBurst, allowance.left + (time - allowance.at) / secondsPerCreate);
    };
    const std::lock_guard lock(m_allowancesMutex);
    // An account whose allowance is whole again is as good as one never seen.
    if (m_allowances.size() >= m_allowancesKept) {
        std::erase_if(m_allowances,
                      [&](const auto &entry) { return refilled(entry.second) >= createBurst; });
        m_allowancesKept = std::max<std::size_t>(4096, 2 * m_allowances.size());
    }
    Allowance &allowance =
        m_allowances.try_emplace(accountID, Allowance{createBurst, time}).first->second;
    allowance = {refilled(allowance), time};
    if (allowance.left < 1) {
        const int wait = static_cast<int>(std::ceil((1 - allowance.left) * secondsPerCreate));
        throw ApiError{429, "TOO_MANY_REQUESTS",
                       "Too many decisions shared in a short time; try again in " +
                           std::to_string(wait) + " s",
                       wait};
    }
    allowance.left -= 1;
}

Json Decisions::createDecision(const Request &request) {
    const Account account = m_accounts.requireAccount(request);
    takeCreate(account.id);
    const Json body = parseBody(request);
    const std::string shareType = requiredString(body, "share_type");
    if (shareType != "link" && shareType != "publication") {
        throw badRequest("\"share_type\" is link or publication");
    }
    Json decision = member(body, "zerezozu");
    if (!decision.is_object()) {
        throw badRequest("\"zerezozu\" must be a decision object");
    }
    requiredString(decision, "id");
    const std::string name = ContentRules::trimmed(requiredString(decision, "name"));
    if (name.empty()) {
        throw badRequest("The name is empty");
    }
    checkText(name, ContentRules::maximumNameLength, "name");
    const std::optional<std::string> icon = optionalString(decision, "icon");
    if (icon) {
        checkText(*icon, ContentRules::maximumIconLength, "icon");
    }
    const Json &options = member(decision, "options");
    if (!options.is_array()) {
        throw badRequest("\"options\" must be a list");
    }
    if (options.size() > ContentRules::maximumOptions) {
        throw badRequest("A decision has at most " + std::to_string(ContentRules::maximumOptions) +
                         " options");
    }
    for (const Json &option : options) {
        checkText(requiredString(option, "name"), ContentRules::maximumNameLength, "option");
    }
    const std::optional<std::string> language = optionalString(decision, "language");
    // The client writes dates as seconds since 2001; replies carry ISO 8601 text.
    for (const char *key : {"created_at", "updated_at", "last_used_at"}) {
        const Json &value = member(decision, key);
        if (value.is_null()) {
            continue;
        }
        if (!value.is_number()) {
            throw badRequest(std::string("\"") + key + "\" must be a number");
        }
        const double date = value.get<double>();
        if (!(date >= earliestDate && date <= latestDate)) {
            throw badRequest(std::string("\"") + key + "\" is not a date of the years 1 to 9999");
        }
        decision[key] = iso8601(date + referenceDateSince1970);
    }
    decision["name"] = name;

    // The public decision and the decision inside it share one id, so that whoever holds the
    // decision shown (a preview) names the public one.
    const std::string id = randomHex(10);
    decision["id"] = id;
    const double time = now();
    requestDatabase().query(
        "INSERT INTO decisions (id, owner_id, name, icon, detail, language, state, created_at, "
        "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {id, account.id, name, nullableText(icon), decision.dump(), nullableText(language),
         std::string(shareType == "link" ? "shared" : "pending"), time, time});
    return detailOf(decisionRow(id), false, false);
}

Json Decisions::decisionDetail(const Request &request) {
    const std::string id = request.matches[1];
    const std::optional<Account> account = m_accounts.optionalAccount(request);
    const SqlRow row = decisionRow(id);
    // A blocked decision is no longer public, not even by its link.
    if (!row.isNull(cBlockedAt)) {
        throw decisionNotFound();
    }
    const bool isSaved =
        account && !requestDatabase()
                        .query("SELECT 1 FROM saves WHERE account_id = ? AND decision_id = ?",
                               {account->id, id})
                        .empty();
    return detailOf(row, isSaved, false);
}

Json Decisions::saveDecision(const Request &request) {
    const Account account = m_accounts.requireAccount(request);
    const std::string id = request.matches[1];
    const SqlRow row = decisionRow(id);
    if (!row.isNull(cBlockedAt)) {
        throw decisionNotFound();
    }
    Database &database = requestDatabase();
    database.query("INSERT OR IGNORE INTO saves (account_id, decision_id) VALUES (?, ?)",
                   {account.id, id});
    if (database.changes() > 0) {
        database.query("UPDATE decisions SET save_count = save_count + 1 WHERE id = ?", {id});
    }
    return Json::object();
}

} // namespace Backend
