#pragma once

#include "ApiValues.h"

#include <functional>
#include <string>
#include <vector>

namespace httplib {
class Server;
class Request;
} // namespace httplib

namespace Backend {

class Database;
class ReaderPool;
class Writer;

enum class Method { get, post, patch, del };

// What a route does with the database: nothing; reads, on a connection of its own beside any
// others; or writes, run by the one writer and answered once its changes are durable.
enum class Access { none, reading, writing };

// One route: a request matching `method` and `pattern` (a regular expression of the path) is
// answered with what `handle` gives, or with the failure body of what it throws.
struct Route {
    Method method;
    std::string pattern;
    Access access;
    std::function<Json(const httplib::Request &)> handle;
};

// The handler that calls `handle` of `owner`.
template<typename Owner>
std::function<Json(const httplib::Request &)>
handledBy(Owner &owner, Json (Owner::*handle)(const httplib::Request &)) {
    return [&owner, handle](const httplib::Request &request) { return (owner.*handle)(request); };
}

// Registers `routes` with `server`; their handlers reach the database through requestDatabase().
// A body that nests deeper than anything of ours does is refused unparsed on every route.
void serveRoutes(httplib::Server &server, const std::vector<Route> &routes, Writer &writer,
                 ReaderPool &readers);

// The connection of the request this thread serves: a reader's, or the writer's. Throws when
// the route was registered with Access::none.
Database &requestDatabase();

// The server's body limit, time-outs and connection threads. The socket it listens on is written
// to `listeningSocket` once there is one.
void configureConnections(httplib::Server &server, int &listeningSocket);

// Answers 421 to every request that is not addressed to the server by its own loopback name and
// `port` (read as each request arrives, since the port is known only once bound).
void refuseOtherHosts(httplib::Server &server, const int &port);

// Gives every answer the routes did not write (an unknown path, a refused request) a failure
// body.
void answerUnservedWithFailures(httplib::Server &server);

} // namespace Backend
