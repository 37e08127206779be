#pragma once

#include "Database.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace httplib {
class Server;
class Request;
class Response;
} // namespace httplib

namespace Backend {

// The app ids the app is configured with by default, per identity provider.
std::map<std::string, std::string> defaultAudiences();

// How the server was started.
struct ServerOptions {
    std::filesystem::path dataFolder;
    // The start of every share link ("<linkBase>/decisions/<id>"); empty: the server's own
    // address.
    std::string linkBase;
    // The sign-in subjects that may moderate; the role is decided here alone.
    std::set<std::string> moderators;
    // The app id each identity provider's tokens and codes must be issued for (their audience).
    std::map<std::string, std::string> audiences = defaultAudiences();
    // How long a code or token of the identity stand-in stays valid.
    int codeLifetimeSeconds = 300;
    // The edition this server plays, which new accounts belong to: "global" or "cn".
    std::string region = "global";
};

// The backend the app talks to: sign-in and linked methods, shared and public decisions, the
// gallery's pages and the moderation interface, over HTTP on 127.0.0.1, kept in one SQLite file
// under the data folder. Failed calls answer {"code", "message"}.
class BackendServer {
public:
    explicit BackendServer(ServerOptions options);
    ~BackendServer();

    // Binds 127.0.0.1:`port` (0: a free port) and gives the port; throws when it cannot.
    int bind(int port);
    // Serves until stop(); returns false when serving failed.
    bool listen();
    void stop();

private:
    using Json = nlohmann::ordered_json;
    struct Account {
        std::string id;
        std::string region;
    };

    void createSchema();
    void seedIfNew();
    void routes();

    // The account of the request's session; throws UNAUTHORIZED without one.
    Account requireAccount(const httplib::Request &request);
    std::optional<Account> optionalAccount(const httplib::Request &request);
    // Throws FORBIDDEN unless the account may moderate.
    void requireModerator(const Account &account);

    Json login(const Json &body);
    Json addAuthentication(const Account &account, const Json &body);
    Json deleteAuthentication(const Account &account, const std::string &type);
    Json logout(const httplib::Request &request);
    Json deleteAccount(const Account &account);
    Json listDecisions(const httplib::Request &request);
    Json createDecision(const Account &account, const Json &body);
    Json decisionDetail(const std::string &id, const std::optional<Account> &account);
    Json saveDecision(const Account &account, const std::string &id);
    Json adminAction(const std::string &id, const std::string &action, const Json &body);

    Json userOf(const Account &account, const std::string &sessionID);
    Json authsOf(const std::string &accountID);
    // The verified subject of a sign-in body; throws when it does not verify.
    std::string verifiedSubject(const Json &body, std::string &type,
                                std::optional<std::string> &name);

    // The identity stand-in: what the providers' own servers do for the app. A grant is one
    // approval of one sign-in request, bound to its provider, app id, subject and state.
    struct Grant {
        std::string provider;
        std::string appID;
        std::string subject;
        std::optional<std::string> name;
        std::string state;
        double expiresAt = 0;
        bool used = false;
    };
    Json mintGrant(const Json &body);
    std::string signedToken(const Json &claims) const;
    // The claims of a token this run signed for `provider`'s audience and that has not expired.
    Json verifiedToken(const std::string &token, const std::string &provider) const;
    // The grant of a code or token id: unknown, expired, spent or for another app throws.
    Grant &usableGrant(const std::string &id, const std::string &provider);
    Json detailOf(const SqlRow &row, bool isSaved, bool forModerator);
    SqlRow decisionRow(const std::string &id);
    std::string shareLink(const std::string &id) const;

    ServerOptions m_options;
    std::unique_ptr<httplib::Server> m_server;
    std::mutex m_mutex;
    std::unique_ptr<Database> m_database;
    int m_port = 0;
    // Made anew for every run of the server; never stored.
    std::string m_signingKey;
    std::map<std::string, Grant> m_grants;
};

} // namespace Backend
