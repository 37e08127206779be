#pragma once

#include "ApiValues.h"
#include "ServerOptions.h"

#include <string>

namespace Backend {

class Accounts;
class Decisions;

// The moderation interface: a moderator (a sign-in the server was started with) sees any
// decision with what only moderators see, edits its name, icon and description, and moves it
// through its states: approve, reject, block, unblock, feature. Every call answers the decision
// as a moderator sees it; it runs on the request's connection (requestDatabase()).
class Moderation {
public:
    Moderation(const ServerOptions &options, Accounts &accounts, Decisions &decisions);

    // The path segment that names an action, as a regular expression: "(approve|reject|…)".
    static std::string actionPattern();

    // The decision of the path's id.
    Json decision(const Request &request);
    // Gives the decision of the path's id the body's name, icon and description.
    Json edit(const Request &request);
    // Applies the action the path names (actionPattern()) to the decision of the path's id.
    Json act(const Request &request);

private:
    // Throws UNAUTHORIZED without a session, FORBIDDEN unless its account may moderate.
    void requireModerator(const Request &request);

    const ServerOptions &m_options;
    Accounts &m_accounts;
    Decisions &m_decisions;
};

} // namespace Backend
