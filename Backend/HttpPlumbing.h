#pragma once

#include "ApiValues.h"
#include "HttpConnections.h"

#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace Backend {

class Database;
class ReaderPool;
class Writer;

enum class Method { get, post, patch, del };

// What a route does with the database: nothing; reads, on a connection of its own beside any
// others; or writes, run by the one writer and answered once its changes are durable.
enum class Access { none, reading, writing };

// The body a request may have unless its route takes more: far more than a sign-in, a link or
// a moderator's change needs.
inline constexpr std::size_t routineBodyBytes = 64 * 1024;

// One route: a request matching `method` and `pattern` (a regular expression of the path) is
// answered with what `handle` gives, or with the failure body of what it throws. A body of more
// than `bodyBytes` is refused before it is all read.
struct Route {
    Method method;
    std::string pattern;
    Access access;
    std::function<Json(const Request &)> handle;
    std::size_t bodyBytes = routineBodyBytes;
};

// The handler that calls `handle` of `owner`.
template<typename Owner>
std::function<Json(const Request &)> handledBy(Owner &owner,
                                               Json (Owner::*handle)(const Request &)) {
    return [&owner, handle](const Request &request) { return (owner.*handle)(request); };
}

// The connection of the request this thread serves: a reader's, or the writer's. Throws when
// the route was registered with Access::none.
Database &requestDatabase();

// The routes behind the server's connections. Only requests addressed to the server by its own
// loopback name and `port` (read as each request arrives, since the port is known only once
// bound) are served. Reads and the routes without the database run on a few worker threads of
// their own, so a slow read holds up no connection; writes are queued to the one writer, and
// hold no thread while they wait. Every answer the routes do not write (an unknown path, a
// refused request) is a failure body too.
class RouteService : public HttpService {
public:
    RouteService(const std::vector<Route> &routes, Writer &writer, ReaderPool &readers,
                 const int &port);
    ~RouteService() override;
    RouteService(const RouteService &) = delete;
    RouteService &operator=(const RouteService &) = delete;

    Admission admit(const Request &request) override;
    void serve(std::shared_ptr<Request> request, Responder respond) override;
    Response refusal(int status) override;

    // Waits until every request handed over so far has been answered; for once the connections
    // have stopped.
    void finish();

private:
    struct CompiledRoute;
    struct Workers;
    // The route of the request's method and path, with what its pattern matched; none without
    // one.
    const CompiledRoute *routeOf(const Request &request, std::smatch &match) const;
    void answer(const CompiledRoute &route, const std::shared_ptr<Request> &request,
                const Responder &respond);

    std::vector<CompiledRoute> m_routes;
    Writer &m_writer;
    ReaderPool &m_readers;
    const int &m_port;
    std::unique_ptr<Workers> m_workers;
};

} // namespace Backend
