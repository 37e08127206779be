#pragma once

#include "Database.h"

#include <atomic>
#include <filesystem>
#include <functional>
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

// Whether `type` names a kind of sign-in ("apple", "wechat", …).
bool isAuthType(const std::string &type);

// The app ids the app is configured with by default, per identity provider.
std::map<std::string, std::string> defaultAudiences();

// A sign-in that may moderate: the provider ("apple", "wechat", …) and its subject there.
struct Moderator {
    std::string provider;
    std::string subject;
    auto operator<=>(const Moderator &) const = default;
};

// How the server was started.
struct ServerOptions {
    std::filesystem::path dataFolder;
    // The start of every share link ("<linkBase>/decisions/<id>"); empty: the server's own
    // address.
    std::string linkBase;
    // The sign-ins that may moderate; the role is decided here alone.
    std::set<Moderator> moderators;
    // The app id each identity provider's tokens and codes must be issued for (their audience).
    std::map<std::string, std::string> audiences = defaultAudiences();
    // How long a code or token of the identity stand-in stays valid.
    int codeLifetimeSeconds = 300;
    // How long a session stays valid after its last use.
    int sessionLifetimeSeconds = 30 * 24 * 3600;
    // The edition this server plays, which new accounts belong to: "global" or "cn".
    std::string region = "global";
};

// The backend the app talks to: sign-in and linked methods, shared and public decisions, the
// gallery's pages and the moderation interface, over HTTP on 127.0.0.1, kept in one SQLite file
// under the data folder. Failed calls answer {"code", "message"}. Only requests addressed to
// this server by its loopback name and port are served, so a web page cannot reach it through
// a name of its own that resolves to 127.0.0.1. Reads run side by side; writes are queued to
// the one writer.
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

    void createSchema(Database &database);
    void writeIdentitySecret();
    // Whether `host` (a Host header) names this server: its loopback address or "localhost",
    // with its port.
    bool isOwnHost(const std::string &host) const;
    // The connection of the request this thread serves: a reader's, or the writer's.
    Database &db();
    // Runs `work` as this request's write and waits until it is durable.
    void write(const std::function<void(Database &)> &work);
    void seedIfNew(Database &database);
    void routes();

    // The account of the request's session; throws UNAUTHORIZED without one.
    Account requireAccount(const httplib::Request &request);
    std::optional<Account> optionalAccount(const httplib::Request &request);
    // Ends sessions unused for longer than their lifetime; keeps the table from growing.
    void endExpiredSessions();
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
    Json mintGrant(const httplib::Request &request);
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
    std::unique_ptr<Writer> m_writer;
    std::unique_ptr<ReaderPool> m_readers;
    int m_port = 0;
    int m_listeningSocket = -1;
    std::atomic<bool> m_listenEnded = false;
    // Made anew for every run of the server; never stored.
    std::string m_signingKey;
    // Made anew for every run and kept only in <data>/identity-secret (mode 0600): what a caller
    // of the identity stand-in shows to be let in.
    std::string m_identitySecret;
    std::mutex m_grantsMutex;
    std::map<std::string, Grant> m_grants;
};

} // namespace Backend
