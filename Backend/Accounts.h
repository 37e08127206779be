#pragma once

#include "ApiValues.h"
#include "ServerOptions.h"

#include <optional>
#include <string>

namespace Backend {

class IdentityStandIn;
class Writer;

// An account, as its session names it.
struct Account {
    std::string id;
    std::string region;
};

// Accounts, the sign-in methods linked to them and their sessions. A session is kept only as the
// digest of its id, so the file never holds a usable one; it ends a lifetime after its last use.
// Every call runs on the request's connection (requestDatabase()).
class Accounts {
public:
    Accounts(const ServerOptions &options, IdentityStandIn &identity, Writer &writer);

    // The account of the request's session (its "authorization" header), when it has one that
    // has not ended.
    std::optional<Account> optionalAccount(const Request &request);
    // The same; throws UNAUTHORIZED without one.
    Account requireAccount(const Request &request);

    // Signs in with a verified sign-in, making the account on its first use; answers the user
    // with a new session.
    Json login(const Request &request);
    // Links another verified sign-in method to the session's account.
    Json addAuthentication(const Request &request);
    // Unlinks the method of the path's type; the last one stays.
    Json deleteAuthentication(const Request &request);
    Json logout(const Request &request);
    // Deletes the session's account, its methods, sessions and saves, and its shared decisions
    // with everyone's saves of them.
    Json deleteAccount(const Request &request);

private:
    // Ends sessions unused for longer than their lifetime; keeps the table from growing.
    void endExpiredSessions();
    Json userOf(const Account &account, const std::string &sessionID);
    Json authsOf(const std::string &accountID);

    const ServerOptions &m_options;
    IdentityStandIn &m_identity;
    Writer &m_writer;
};

} // namespace Backend
