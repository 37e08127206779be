#include "Accounts.h"

#include "Database.h"
#include "Encoding.h"
#include "HttpPlumbing.h"
#include "IdentityStandIn.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Backend {

Accounts::Accounts(const ServerOptions &options, IdentityStandIn &identity, Writer &writer)
    : m_options(options)
    , m_identity(identity)
    , m_writer(writer) {}

std::optional<Account> Accounts::optionalAccount(const Request &request) {
    if (!request.hasHeader("authorization")) {
        return std::nullopt;
    }
    const std::string digest = sha256(request.header("authorization"));
    const std::vector<SqlRow> rows = requestDatabase().query(
        "SELECT accounts.id, accounts.region, COALESCE(sessions.last_used_at, sessions.created_at) "
        "FROM sessions JOIN accounts ON accounts.id = sessions.account_id "
        "WHERE sessions.token_digest = ?",
        {digest});
    if (rows.empty()) {
        return std::nullopt;
    }
    const double time = now();
    const double lifetime = m_options.sessionLifetimeSeconds;
    const double lastUse = rows[0].real(2);
    if (time - lastUse > lifetime) {
        // Ended like a signed-out session; the row goes at the next sign-in.
        return std::nullopt;
    }
    // The last use is kept to a tenth of the lifetime (at most a minute), so most reads write
    // nothing. It is a write of its own, which stands even when the request fails.
    if (time - lastUse > std::min(60.0, lifetime / 10)) {
        m_writer.post([digest, time](Database &database) {
            database.query("UPDATE sessions SET last_used_at = MAX(COALESCE(last_used_at, 0), ?) "
                           "WHERE token_digest = ?",
                           {time, digest});
        });
    }
    return Account{rows[0].text(0), rows[0].text(1)};
}

Account Accounts::requireAccount(const Request &request) {
    std::optional<Account> account = optionalAccount(request);
    if (!account) {
        throw ApiError{401, "UNAUTHORIZED", "Sign in to continue"};
    }
    return *account;
}

void Accounts::endExpiredSessions() {
    requestDatabase().query("DELETE FROM sessions WHERE COALESCE(last_used_at, created_at) < ?",
                            {now() - m_options.sessionLifetimeSeconds});
}

Json Accounts::authsOf(const std::string &accountID) {
    Json list = Json::array();
    for (const SqlRow &row : requestDatabase().query("SELECT id, type, name, avatar FROM auths "
                                                     "WHERE account_id = ? ORDER BY created_at, id",
                                                     {accountID})) {
        Json auth = Json::object();
        auth["id"] = row.text(0);
        auth["type"] = row.text(1);
        setIfPresent(auth, "name", row.optionalText(2));
        setIfPresent(auth, "avatar", row.optionalText(3));
        list.push_back(auth);
    }
    return list;
}

Json Accounts::userOf(const Account &account, const std::string &sessionID) {
    Json user = Json::object();
    user["id"] = account.id;
    user["session_id"] = sessionID;
    user["auth_list"] = authsOf(account.id);
    user["region"] = account.region;
    return user;
}

Json Accounts::login(const Request &request) {
    const Json body = parseBody(request);
    std::string type;
    std::optional<std::string> name;
    const std::string subject = m_identity.verifiedSubject(body, type, name);
    const double time = now();
    endExpiredSessions();

    Database &database = requestDatabase();
    Account account;
    const std::vector<SqlRow> found =
        database.query("SELECT accounts.id, accounts.region FROM auths JOIN accounts "
                       "ON accounts.id = auths.account_id WHERE auths.type = ? AND "
                       "auths.subject = ?",
                       {type, subject});
    if (!found.empty()) {
        account = {found[0].text(0), found[0].text(1)};
    } else {
        account = {randomHex(12), m_options.region};
        database.query("INSERT INTO accounts (id, region, created_at) VALUES (?, ?, ?)",
                       {account.id, account.region, time});
        database.query("INSERT INTO auths (id, account_id, type, subject, name, created_at) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       {randomHex(12), account.id, type, subject, nullableText(name), time});
    }
    const std::string sessionID = randomHex(32);
    database.query("INSERT INTO sessions (token_digest, account_id, created_at, last_used_at) "
                   "VALUES (?, ?, ?, ?)",
                   {sha256(sessionID), account.id, time, time});
    return userOf(account, sessionID);
}

Json Accounts::addAuthentication(const Request &request) {
    const Account account = requireAccount(request);
    const Json body = parseBody(request);
    std::string type;
    std::optional<std::string> name;
    const std::string subject = m_identity.verifiedSubject(body, type, name);
    Database &database = requestDatabase();
    const std::vector<SqlRow> bound = database.query(
        "SELECT id, account_id FROM auths WHERE type = ? AND subject = ?", {type, subject});
    if (!bound.empty() && bound[0].text(1) != account.id) {
        throw ApiError{409, "AUTH_ALREADY_BOUND",
                       "This sign-in method is linked to another account"};
    }
    if (bound.empty()) {
        if (!database
                 .query("SELECT id FROM auths WHERE account_id = ? AND type = ?",
                        {account.id, type})
                 .empty()) {
            throw badRequest("A sign-in method of this kind is linked already");
        }
        database.query("INSERT INTO auths (id, account_id, type, subject, name, created_at) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       {randomHex(12), account.id, type, subject, nullableText(name), now()});
    }
    for (const Json &auth : authsOf(account.id)) {
        if (auth.at("type") == type) {
            return auth;
        }
    }
    throw std::runtime_error("The linked method is gone");
}

Json Accounts::deleteAuthentication(const Request &request) {
    const Account account = requireAccount(request);
    const std::string type = request.matches[1];
    Database &database = requestDatabase();
    const std::vector<SqlRow> auths =
        database.query("SELECT id, type FROM auths WHERE account_id = ?", {account.id});
    const auto found = std::find_if(auths.begin(), auths.end(),
                                    [&type](const SqlRow &row) { return row.text(1) == type; });
    if (found == auths.end()) {
        throw ApiError{404, "NOT_FOUND", "No sign-in method of this kind is linked"};
    }
    if (auths.size() == 1) {
        throw ApiError{409, "AUTH_CANNOT_UNBOUND_LAST", "The only sign-in method stays linked"};
    }
    database.query("DELETE FROM auths WHERE id = ?", {found->text(0)});
    return Json::object();
}

Json Accounts::logout(const Request &request) {
    requireAccount(request);
    requestDatabase().query("DELETE FROM sessions WHERE token_digest = ?",
                            {sha256(request.header("authorization"))});
    return Json::object();
}

Json Accounts::deleteAccount(const Request &request) {
    const Account account = requireAccount(request);
    Database &database = requestDatabase();
    // Its own saves, and everyone's saves of its decisions.
    database.query("DELETE FROM saves WHERE account_id = ? OR decision_id IN "
                   "(SELECT id FROM decisions WHERE owner_id = ?)",
                   {account.id, account.id});
    database.query("DELETE FROM decisions WHERE owner_id = ?", {account.id});
    database.query("DELETE FROM accounts WHERE id = ?", {account.id});
    return Json::object();
}

} // namespace Backend
