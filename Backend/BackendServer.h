#pragma once

#include "ServerOptions.h"

#include <memory>

namespace Backend {

class Accounts;
class Database;
class Decisions;
class HttpConnections;
class IdentityStandIn;
class Moderation;
class ReaderPool;
class RouteService;
class Writer;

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
    static void createSchema(Database &database);
    // The one table of the server's routes.
    void routes();

    ServerOptions m_options;
    std::unique_ptr<Writer> m_writer;
    std::unique_ptr<ReaderPool> m_readers;
    std::unique_ptr<IdentityStandIn> m_identity;
    std::unique_ptr<Accounts> m_accounts;
    std::unique_ptr<Decisions> m_decisions;
    std::unique_ptr<Moderation> m_moderation;
    // Last, so that they go first: no request is still being answered when the routes and the
    // database go.
    std::unique_ptr<RouteService> m_routes;
    std::unique_ptr<HttpConnections> m_connections;
    int m_port = 0;
};

} // namespace Backend
