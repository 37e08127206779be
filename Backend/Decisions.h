#pragma once

#include "ApiValues.h"
#include "ServerOptions.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Backend {

class Accounts;
class Database;
class SqlRow;

// Shared and public decisions and the gallery's pages of them. A decision shared by link is
// reachable by its link alone; one submitted for publication waits for a moderator, and once
// published (and not blocked) it is in the gallery too. Every call runs on the request's
// connection (requestDatabase()).
class Decisions {
public:
    // The columns of decisionRow()'s row.
    enum Column : std::size_t {
        cId,
        cName,
        cIcon,
        cDescription,
        cDetail,
        cLanguage,
        cState,
        cVersion,
        cFeatured,
        cSaveCount,
        cLikeCount,
        cPublishedAt,
        cCreatedAt,
        cUpdatedAt,
        cRejectedAt,
        cRejectionCode,
        cRejectionDetail,
        cBlockedAt,
        cBlockCode,
        cBlockDetail,
        // The gallery's rows only: the number of options, counted by the database.
        cOptionCount,
    };

    Decisions(const ServerOptions &options, Accounts &accounts);

    // Adds the featured decisions a new server starts with, so that a new user's gallery is not
    // empty; a server that has them once never adds them again.
    static void seedIfNew(Database &database);

    // A page of the gallery: its filters, order, size and cursor come from the query.
    Json listDecisions(const Request &request);
    // Shares the body's decision by link or submits it for publication. An account has a few
    // creates at once and one more every little while (TOO_MANY_REQUESTS beyond them).
    Json createDecision(const Request &request);
    // The decision of the path's id, unless blocked; "is_saved" for the session's account.
    Json decisionDetail(const Request &request);
    // Saves the decision of the path's id for the session's account, counting each account once.
    Json saveDecision(const Request &request);

    // The stored decision of `id`, its columns as Column names them; throws NOT_FOUND without
    // one.
    SqlRow decisionRow(const std::string &id);
    // The answer that shows the decision of `row`, with what only a moderator sees when
    // `forModerator`.
    Json detailOf(const SqlRow &row, bool isSaved, bool forModerator) const;

private:
    struct Additions;
    // What an account has left of its creates, as of `at` (steady seconds).
    struct Allowance {
        double left;
        double at;
    };
    // Takes one of the account's creates; throws TOO_MANY_REQUESTS when none is left.
    void takeCreate(const std::string &accountID);
    // The fields the gallery's items and the decision's detail both show, in their order, with
    // `additions` at their places among them.
    Json sharedFields(const SqlRow &row, Additions &&additions) const;
    std::string shareLink(const std::string &id) const;

    const ServerOptions &m_options;
    Accounts &m_accounts;
    std::mutex m_allowancesMutex;
    std::unordered_map<std::string, Allowance> m_allowances;
    // The number of allowances at which the full ones are let go.
    std::size_t m_allowancesKept = 4096;
};

} // namespace Backend
