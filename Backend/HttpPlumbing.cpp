#include "HttpPlumbing.h"

#include "ConnectionWorkers.h"
#include "Database.h"
#include "Platform/Defaults/JsonNesting.h"

#include <chrono>
#include <cstdio>
#include <httplib.h>
#include <stdexcept>
#include <utility>

namespace Backend {

namespace {

void sendJson(httplib::Response &response, int status, const Json &body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void sendError(httplib::Response &response, const ApiError &error) {
    Json body = Json::object();
    body["code"] = error.code;
    body["message"] = error.message;
    sendJson(response, error.status, body);
}

// The connection of the request the current thread serves (see requestDatabase()).
thread_local Database *currentDatabase = nullptr;

class CurrentDatabase {
public:
    explicit CurrentDatabase(Database &database)
        : m_previous(std::exchange(currentDatabase, &database)) {}
    ~CurrentDatabase() { currentDatabase = m_previous; }
    CurrentDatabase(const CurrentDatabase &) = delete;
    CurrentDatabase &operator=(const CurrentDatabase &) = delete;

private:
    Database *m_previous;
};
thread_local bool onWriter = false;

// Runs `work` as this request's write and waits until it is durable.
void runAsWrite(Writer &writer, const std::function<void(Database &)> &work) {
    if (onWriter) {
        work(requestDatabase());
        return;
    }
    writer.run([&work](Database &database) {
        const CurrentDatabase current(database);
        onWriter = true;
        try {
            work(database);
        } catch (...) {
            onWriter = false;
            throw;
        }
        onWriter = false;
    });
}

// What `route` answers `request`, on the connection its access asks for.
Json routeResult(const Route &route, const httplib::Request &request, Writer &writer,
                 ReaderPool &readers) {
    switch (route.access) {
    case Access::none:
        return route.handle(request);
    case Access::reading: {
        const ReaderPool::Lease lease = readers.lease();
        const CurrentDatabase current(*lease);
        return route.handle(request);
    }
    case Access::writing: {
        Json result;
        runAsWrite(writer, [&](Database &) { result = route.handle(request); });
        return result;
    }
    }
    throw std::logic_error("A route of no access");
}

// Every failure becomes a failure body. A body is refused unparsed when it nests deeper than
// anything of ours does, since the parser recurses once per level.
void answerRoute(const Route &route, const httplib::Request &request, httplib::Response &response,
                 Writer &writer, ReaderPool &readers) {
    try {
        if (Platform::JsonNesting::firstTooDeep(request.body)) {
            throw badRequest("The body nests deeper than " +
                             std::to_string(Platform::JsonNesting::maximumDepth) + " levels");
        }
        sendJson(response, 200, routeResult(route, request, writer, readers));
    } catch (const ApiError &error) {
        sendError(response, error);
    } catch (const Json::exception &) {
        sendError(response, badRequest("The body does not have the expected form"));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "wheelwise-backend: %s %s failed: %s\n", request.method.c_str(),
                     request.path.c_str(), error.what());
        sendError(response, {500, "INTERNAL_ERROR", "The server failed"});
    }
}

std::string lowercased(std::string text) {
    for (char &c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Whether `host` (a Host header) names this server: its loopback address or "localhost", with
// its port.
bool isOwnHost(const std::string &host, int port) {
    const std::string portText = ":" + std::to_string(port);
    const std::string name = lowercased(host);
    return name == "127.0.0.1" + portText || name == "localhost" + portText;
}

} // namespace

void serveRoutes(httplib::Server &server, const std::vector<Route> &routes, Writer &writer,
                 ReaderPool &readers) {
    for (const Route &route : routes) {
        httplib::Server::Handler handler = [route, &writer,
                                            &readers](const httplib::Request &request,
                                                      httplib::Response &response) {
            answerRoute(route, request, response, writer, readers);
        };
        switch (route.method) {
        case Method::get:
            server.Get(route.pattern, std::move(handler));
            break;
        case Method::post:
            server.Post(route.pattern, std::move(handler));
            break;
        case Method::patch:
            server.Patch(route.pattern, std::move(handler));
            break;
        case Method::del:
            server.Delete(route.pattern, std::move(handler));
            break;
        }
    }
}

Database &requestDatabase() {
    if (currentDatabase == nullptr) {
        throw std::logic_error("No database connection for this request");
    }
    return *currentDatabase;
}

void configureConnections(httplib::Server &server, int &listeningSocket) {
    server.set_payload_max_length(1024 * 1024);
    // An answer leaves at once instead of waiting for the client's acknowledgement of the last.
    server.set_tcp_nodelay(true);
    // A client that says nothing, or too slowly, is let go after a few seconds; it holds one
    // thread of its own meanwhile (ConnectionWorkers), never one that serves others.
    server.set_read_timeout(std::chrono::seconds(3));
    server.set_write_timeout(std::chrono::seconds(5));
    server.set_keep_alive_timeout(3);
    server.set_keep_alive_max_count(1000);
    server.new_task_queue = [] { return new ConnectionWorkers(8, 512); };
    // The library listens with a queue of 5 connections not yet taken: a burst of connections
    // (or a few that never speak, while the next ones arrive) would wait a second for the
    // client to try again. BackendServer::bind() gives the socket a deeper queue.
    server.set_socket_options([&listeningSocket](socket_t socket) {
        httplib::default_socket_options(socket);
        listeningSocket = socket;
    });
}

void refuseOtherHosts(httplib::Server &server, const int &port) {
    // A page in a browser reaches 127.0.0.1 under a name of its own (DNS rebinding) and sends
    // that name. No answer carries CORS headers, so no other origin may read one.
    server.set_pre_routing_handler(
        [&port](const httplib::Request &request, httplib::Response &response) {
            if (isOwnHost(request.get_header_value("Host"), port)) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            sendError(response,
                      {421, "MISDIRECTED_REQUEST", "This server answers only its own address"});
            response.set_header("Connection", "close");
            return httplib::Server::HandlerResponse::Handled;
        });
}

void answerUnservedWithFailures(httplib::Server &server) {
    server.set_error_handler([](const httplib::Request &, httplib::Response &response) {
        if (!response.body.empty()) {
            return;
        }
        if (response.status == 404 || response.status == 405) {
            sendError(response, {404, "NOT_FOUND", "No such resource"});
        } else if (response.status == 413) {
            sendError(response, badRequest("The body is too large"));
        } else {
            sendError(response, {response.status, "BAD_REQUEST", "The request was refused"});
        }
    });
}

} // namespace Backend
