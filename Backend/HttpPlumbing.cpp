#include "HttpPlumbing.h"

#include "Database.h"
#include "Networking.h"
#include "Platform/Defaults/JsonNesting.h"

#include <cctype>
#include <cstdio>
#include <regex>
#include <stdexcept>
#include <utility>

namespace Backend {

namespace {

// Reads at once: as many as the reader connections the pool keeps, about.
constexpr std::size_t workerThreads = 8;

Response jsonResponse(int status, const Json &body) {
    return {status, body.dump(), {}, false};
}

Response failureResponse(const ApiError &error) {
    Json body = Json::object();
    body["code"] = error.code;
    body["message"] = error.message;
    Response response = jsonResponse(error.status, body);
    if (error.retryAfterSeconds > 0) {
        response.headers.emplace_back("Retry-After", std::to_string(error.retryAfterSeconds));
    }
    return response;
}

// The failure body of what a route threw.
Response failureOf(const std::exception_ptr &failure, const Request &request) {
    try {
        std::rethrow_exception(failure);
    } catch (const ApiError &error) {
        return failureResponse(error);
    } catch (const Json::exception &) {
        return failureResponse(badRequest("The body does not have the expected form"));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "wheelwise-backend: %s %s failed: %s\n", request.method().c_str(),
                     request.path().c_str(), error.what());
    } catch (...) {
        std::fprintf(stderr, "wheelwise-backend: %s %s failed\n", request.method().c_str(),
                     request.path().c_str());
    }
    return failureResponse({500, "INTERNAL_ERROR", "The server failed"});
}

// The answer of a route that gave `result`; a result that cannot be written is a failure too.
Response successOf(const Json &result, const Request &request) {
    try {
        return jsonResponse(200, result);
    } catch (...) {
        return failureOf(std::current_exception(), request);
    }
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

bool methodMatches(Method method, const std::string &name) {
    switch (method) {
    case Method::get:
        // A HEAD is answered as its GET, without the body (the connections leave it out).
        return name == "GET" || name == "HEAD";
    case Method::post:
        return name == "POST";
    case Method::patch:
        return name == "PATCH";
    case Method::del:
        return name == "DELETE";
    }
    return false;
}

} // namespace

struct RouteService::CompiledRoute {
    Route route;
    std::regex pattern;
};

struct RouteService::Workers {
    boost::asio::thread_pool pool{workerThreads};
};

RouteService::RouteService(const std::vector<Route> &routes, Writer &writer, ReaderPool &readers,
                           const int &port)
    : m_writer(writer)
    , m_readers(readers)
    , m_port(port)
    , m_workers(std::make_unique<Workers>()) {
    for (const Route &route : routes) {
        m_routes.push_back({route, std::regex(route.pattern)});
    }
}

RouteService::~RouteService() {
    finish();
}

const RouteService::CompiledRoute *RouteService::routeOf(const Request &request,
                                                         std::smatch &match) const {
    for (const CompiledRoute &route : m_routes) {
        if (methodMatches(route.route.method, request.method()) &&
            std::regex_match(request.path(), match, route.pattern)) {
            return &route;
        }
    }
    return nullptr;
}

Admission RouteService::admit(const Request &request) {
    // A page in a browser reaches 127.0.0.1 under a name of its own (DNS rebinding) and sends
    // that name. No answer carries CORS headers, so no other origin may read one.
    if (!isOwnHost(request.header("Host"), m_port)) {
        return {failureResponse(
                    {421, "MISDIRECTED_REQUEST", "This server answers only its own address"}),
                0};
    }
    std::smatch match;
    const CompiledRoute *route = routeOf(request, match);
    return {std::nullopt, route ? route->route.bodyBytes : routineBodyBytes};
}

void RouteService::serve(std::shared_ptr<Request> request, Responder respond) {
    std::smatch match;
    const CompiledRoute *route = routeOf(*request, match);
    if (!route) {
        respond(failureResponse({404, "NOT_FOUND", "No such resource"}));
        return;
    }
    request->matches.assign(match.begin(), match.end());
    boost::asio::post(m_workers->pool,
                      [this, route, request = std::move(request), respond = std::move(respond)] {
                          answer(*route, request, respond);
                      });
}

// Every failure becomes a failure body. A body is refused unparsed when it nests deeper than
// anything of ours does, since the parser recurses once per level.
void RouteService::answer(const CompiledRoute &route, const std::shared_ptr<Request> &request,
                          const Responder &respond) {
    try {
        if (Platform::JsonNesting::firstTooDeep(request->body)) {
            throw badRequest("The body nests deeper than " +
                             std::to_string(Platform::JsonNesting::maximumDepth) + " levels");
        }
        const Route &handled = route.route;
        switch (handled.access) {
        case Access::none:
            respond(successOf(handled.handle(*request), *request));
            return;
        case Access::reading: {
            const ReaderPool::Lease lease = m_readers.lease();
            const CurrentDatabase current(*lease);
            respond(successOf(handled.handle(*request), *request));
            return;
        }
        case Access::writing: {
            // Answered from the writer's thread once the write is durable; until then no thread
            // waits for it.
            auto result = std::make_shared<Json>();
            m_writer.submit(
                [&handled, request, result](Database &database) {
                    const CurrentDatabase current(database);
                    *result = handled.handle(*request);
                },
                [request, result, respond](std::exception_ptr failure) {
                    respond(failure ? failureOf(failure, *request) : successOf(*result, *request));
                });
            return;
        }
        }
        throw std::logic_error("A route of no access");
    } catch (...) {
        respond(failureOf(std::current_exception(), *request));
    }
}

Response RouteService::refusal(int status) {
    switch (status) {
    case 413:
        return failureResponse({413, "PAYLOAD_TOO_LARGE", "The body is too large"});
    case 431:
        return failureResponse(
            {431, "HEADERS_TOO_LARGE", "The request has too many headers, or too long ones"});
    default:
        return failureResponse({status, "BAD_REQUEST", "The request was refused"});
    }
}

void RouteService::finish() {
    m_workers->pool.join();
    // The writer runs its jobs in order: once this one is done, so are all handed to it before.
    m_writer.run([](Database &) {});
}

Database &requestDatabase() {
    if (currentDatabase == nullptr) {
        throw std::logic_error("No database connection for this request");
    }
    return *currentDatabase;
}

} // namespace Backend
